// The play-games service's answers (sign-in, saved games, the two pages) and the cloud copy of
// the game-data record that it hands back.
#include "FuzzInput.h"
#include "social/playgames/PlayGamesAnswers.h"
#include "state/GameData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  ReadPlayGamesAnswer<PlayGamesError>(text);
  ReadPlayGamesAnswer<PlayGamesSignIn>(text);
  SavedGameOf(ReadPlayGamesAnswer<PlayGamesSavedGame>(text), "GameName");
  LeaderboardLines(text);
  AchievementLines(text);
  // The JSON form writes an absent list as an empty one, so it is compared as text.
  if (const auto record = GameDataFromJson(text)) {
    const auto again = GameDataFromJson(ToJson(*record));
    if (!again || ToJson(*again) != ToJson(*record)) fuzz::Broken();
  }
  return 0;
}
