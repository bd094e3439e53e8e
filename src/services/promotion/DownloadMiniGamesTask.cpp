/*
 * Chains two transfers, the picture and then the icon: each completion callback starts the next
 * step and holds a shared pointer that keeps the task alive meanwhile. The tasks share only the
 * static count, which decides when the configured set is written to the game data.
 */
#include "services/promotion/DownloadMiniGamesTask.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/web/Web.h"
#include "services/config/CommonData.h"
#include "services/config/ServerDataHandler.h"
#include "services/promotion/PromotionData.h"
#include "state/GameDataHandler.h"

DownloadMiniGamesTask::DownloadMiniGamesTask(std::string link, std::string icon, std::string pkg, int fileIndex)
    : link(std::move(link)), icon(std::move(icon)), pkg(std::move(pkg)), fileIndex(fileIndex) {}

void DownloadMiniGamesTask::DownloadFile() {
  engine::Web* web = engine::Web::Current();
  if (!engine::Device::internetReachable() || !web) return;
  // Fetched as configured, https kept (see KorvaneAdHandler_Korvane).
  web->Download(link, promotion_services::PicturePath(fileIndex),
                {.onDone = [self = shared_from_this()](engine::WebRequest& request) { self->OnPictureDownloaded(request); }});
}

void DownloadMiniGamesTask::OnPictureDownloaded(const engine::WebRequest& request) {
  engine::Web* web = engine::Web::Current();
  if (!request.error().empty() || !web) return;
  web->Download(icon, promotion_services::IconPath(fileIndex),
                {.onDone = [self = shared_from_this()](engine::WebRequest& next) { self->OnIconDownloaded(next); }});
}

void DownloadMiniGamesTask::OnIconDownloaded(const engine::WebRequest& request) {
  if (!request.error().empty()) return;
  // Reached only after the picture and then the icon came through, so one count stands for a
  // complete pair.
  count += 1;
  StoreSetWhenComplete();
}

void DownloadMiniGamesTask::StoreSetWhenComplete() {
  const CommonData* common = ServerDataHandler::Common();
  GameDataHandler* handler = GameDataHandler::Instance;
  if (!common || !handler || !handler->GameData || !common->MiniMoreGames.miniGamesPkg) return;
  const auto& games = *common->MiniMoreGames.miniGamesPkg;
  // With three configured games, counts 1 and 2 return here and 3 goes on to store the set.
  if (static_cast<std::size_t>(count) != games.size()) return;
  // List and version change in one step, so the stored version belongs to the stored list.
  handler->Change([&](GameData& data) {
    data.miniMoregames = games;
    data.miniMoregamesVersion = common->MiniMoreGames.version;
  });
  engine::Debug::Log("Promoted games downloaded: " + std::to_string(games.size()));
}
