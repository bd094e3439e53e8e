#include "social/playgames/GooglePlayGamesHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/hub/PluginManager.h"
#include "platform/playgames/PlayGamesClient.h"
#include "platform/playgames/SavedGameClient.h"
#include "state/GameConstants_Korvane.h"
#include "state/GameData.h"
#include "state/GameDataHandler.h"

namespace {

// Answers may come after the handler went (a scene unloaded, the app closing); they are dropped.
GooglePlayGamesHandler* Live(engine::ComponentId id) {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? static_cast<GooglePlayGamesHandler*>(engine->FindComponent(id)) : nullptr;
}

}  // namespace

void GooglePlayGamesHandler::Awake() {
  Instance = this;
  accountRegistration_ = PlayGamesAccount::Register(*this);
}

void GooglePlayGamesHandler::OnDestroy() {
  accountRegistration_.Disconnect();
  if (Instance == this) Instance = nullptr;
}

bool GooglePlayGamesHandler::Online() {
  return PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
}

// -----------------------------------------------------------------------------------------
// Sign-in
// -----------------------------------------------------------------------------------------

void GooglePlayGamesHandler::SignIn(SignInType type) {
  if (!Online()) {
    if (type != SignInType::NONE && PluginManager::Instance) PluginManager::Instance->ShowToast("Internet Not Available");
    // Start-up waits for the cloud sync; without a connection it goes on with the local copy.
    if (type == SignInType::CLOUD_DATA) FinishCloudSync();
    return;
  }
  signInType = type;
  engine::PlayGamesClient* client = engine::PlayGamesClient::Current();
  if (!client) {
    OnAuthenticated(false, "no play-games client");
    return;
  }
  Authenticate(*client);
}

bool GooglePlayGamesHandler::SyncCloudDataAtStart() {
  engine::PlayGamesClient* client = engine::PlayGamesClient::Current();
  if (!Online() || !client || !client->HasSignedInBefore()) return false;
  SignIn(SignInType::CLOUD_DATA);
  return true;
}

void GooglePlayGamesHandler::Authenticate(engine::PlayGamesClient& client) {
  client.Initialize(engine::PlayGamesConfiguration{});
  client.SetDebugLog(true);
  client.Activate();
  client.Authenticate([id = this->id()](bool success, const std::string& message) {
    if (GooglePlayGamesHandler* self = Live(id)) self->OnAuthenticated(success, message);
  });
}

void GooglePlayGamesHandler::OnAuthenticated(bool success, const std::string& message) {
  isSignIn = success;
  if (PluginManager::Instance) PluginManager::Instance->OnSignIn(success);
  engine::Debug::LogError(std::string("Authentication::::") + (success ? "True " : "False ") + message);
  engine::PlayGamesClient* client = engine::PlayGamesClient::Current();
  if (!success || !client) {
    // A cloud sync that cannot sign in is over all the same, or start-up would wait for ever.
    if (signInType == SignInType::CLOUD_DATA) FinishCloudSync();
    return;
  }
  switch (signInType) {
    case SignInType::LEADERBOARD:
      client->ShowLeaderboardUI();
      break;
    case SignInType::ACHEIVMENTS:
      client->ShowAchievementsUI();
      break;
    case SignInType::CLOUD_DATA:
      OpenSavedGames(kSavedGameName);
      engine::Debug::Log("Login Success");
      break;
    case SignInType::NONE:
      break;
  }
}

void GooglePlayGamesHandler::Logout() {
  if (engine::PlayGamesClient* client = engine::PlayGamesClient::Current()) client->SignOut();
  isSignIn = false;
  if (PluginManager::Instance) PluginManager::Instance->OnSignOut();
}

// -----------------------------------------------------------------------------------------
// Reports
// -----------------------------------------------------------------------------------------

void GooglePlayGamesHandler::ReportScore(const std::string& leaderboardID, std::int64_t score) {
  engine::PlayGamesClient* client = engine::PlayGamesClient::Current();
  if (client && Online()) client->ReportScore(leaderboardID, score, nullptr);
}

void GooglePlayGamesHandler::ReportProgress(const std::string& achievmentID, double progress) {
  engine::PlayGamesClient* client = engine::PlayGamesClient::Current();
  if (client && Online()) client->ReportProgress(achievmentID, progress, nullptr);
}

void GooglePlayGamesHandler::IncrementAchievement(const std::string& achievmentID, int steps) {
  engine::PlayGamesClient* client = engine::PlayGamesClient::Current();
  if (client && Online()) client->IncrementAchievement(achievmentID, steps, nullptr);
}

// -----------------------------------------------------------------------------------------
// Cloud sync
// -----------------------------------------------------------------------------------------

void GooglePlayGamesHandler::OpenSavedGames(const std::string& filename) {
  engine::PlayGamesClient* client = engine::PlayGamesClient::Current();
  engine::SavedGameClient* savedGames = client ? client->SavedGames() : nullptr;
  if (!savedGames) {
    OnSavedGameOpened(engine::SavedGameStatus::NotSignedIn, engine::SavedGame{.name = filename});
    return;
  }
  savedGames->Open(filename, [id = this->id()](engine::SavedGameStatus status, const engine::SavedGame& metadata) {
    if (GooglePlayGamesHandler* self = Live(id)) self->OnSavedGameOpened(status, metadata);
  });
}

void GooglePlayGamesHandler::OnSavedGameOpened(engine::SavedGameStatus status, const engine::SavedGame& metadata) {
  engine::PlayGamesClient* client = engine::PlayGamesClient::Current();
  engine::SavedGameClient* savedGames = client ? client->SavedGames() : nullptr;
  if (status != engine::SavedGameStatus::Success || !savedGames) {
    FinishCloudSync();
    return;
  }
  game = metadata;
  savedGameClient = savedGames;
  savedGameClient->Read(*game, [id = this->id()](engine::SavedGameStatus readStatus, const std::vector<std::uint8_t>& bytes) {
    if (GooglePlayGamesHandler* self = Live(id)) self->OnSavedGameDataRead(readStatus, bytes);
  });
}

void GooglePlayGamesHandler::OnSavedGameDataRead(engine::SavedGameStatus status, const std::vector<std::uint8_t>& bytes) {
  if (status == engine::SavedGameStatus::Success) SettleGameData(FromAsciiBytes(bytes));
  FinishCloudSync();
}

void GooglePlayGamesHandler::SettleGameData(const std::string& cloudText) {
  GameDataHandler* data = GameDataHandler::Instance;
  if (!data) {
    engine::Debug::LogError("Cloud data not settled: no game-data handler");
    return;
  }
  const std::string localText = data->getLocalGameData(GameConstants_Korvane::LocalGameDataPath());
  // The local text is always a record's own JSON; a cloud copy that does not read as one
  // counts as no copy, and the upload below replaces it.
  std::optional<GameData> cloud;
  if (!cloudText.empty()) {
    cloud = GameDataFromJson(cloudText);
    if (!cloud) engine::Debug::LogError("Cloud Data::::unreadable, ignored: " + cloudText);
  }
  // A record still at its zero values holds nothing of the player's: the one a new device makes
  // at its first start, before the sync. It counts as no copy, so that the cloud's comes to the
  // new device instead of being overwritten by it.
  std::optional<GameData> local = localText.empty() ? std::nullopt : GameDataFromJson(localText);
  if (local && ToJson(*local) == ToJson(::GameData{})) local.reset();

  if (!local && !cloud) {
    engine::Debug::LogError("Local Data::::New Data");
    engine::Debug::LogError("Cloud Data::::New Data");
    data->InitGameData();
    data->SetLocalData(GameConstants_Korvane::LocalGameDataPath(), *data->GameData);
    Upload();
    return;
  }
  if (local) engine::Debug::LogError("Local Data::::" + localText);
  if (cloud) engine::Debug::LogError("Cloud Data::::" + cloudText);
  // The local copy wins whenever there is one; only a new device takes the cloud's.
  data->GameData = local ? local : cloud;
  data->CheckInItSave();
  if (local) Upload();
}

void GooglePlayGamesHandler::Upload() {
  GameDataHandler* data = GameDataHandler::Instance;
  if (!savedGameClient || !game || !data || !data->GameData) return;
  savedGameClient->Commit(*game, engine::SavedGameUpdate{}, ToAsciiBytes(ToJson(*data->GameData)), nullptr);
}

void GooglePlayGamesHandler::FinishCloudSync() {
  isInitialized = true;
  cloudSyncFinished_();
}

// -----------------------------------------------------------------------------------------
// The cloud copy's encoding
// -----------------------------------------------------------------------------------------

std::vector<std::uint8_t> GooglePlayGamesHandler::ToAsciiBytes(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      bytes.push_back(byte);
    } else if (byte >= 0xC0) {
      // The lead byte of a UTF-8 sequence stands for the whole character; its
      // continuation bytes (0x80..0xBF) add nothing.
      bytes.push_back('?');
    }
  }
  return bytes;
}

std::string GooglePlayGamesHandler::FromAsciiBytes(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const std::uint8_t byte : bytes) text.push_back(byte < 0x80 ? static_cast<char>(byte) : '?');
  return text;
}
