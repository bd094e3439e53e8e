#include "driver/StateDump.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "driver/RunDump.h"
#include "localisation/LanguageHandler.h"
#include "platform/ads/LocalAdvertSdk.h"
#include "platform/native/NativeStateDump.h"
#include "platform/settings/Settings.h"
#include "services/hub/PluginManager.h"
#include "platform/statistics/Services.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "state/GameData.h"
#include "state/GameDataHandler.h"
#include "state/StaticClass.h"

namespace driver {
namespace {

using Json = nlohmann::ordered_json;

Json DumpScenes(engine::Engine& engine) {
  const engine::Scene& scene = engine.activeScene();
  return Json{{"active", scene.isLoaded ? Json(scene.name) : Json(nullptr)}, {"buildIndex", scene.buildIndex}};
}

// Account keys of the stand-in services ("..._KEY") are secrets: a dump says only that one is
// stored.
bool IsSecret(const std::string& key) { return key.size() > 4 && key.ends_with("_KEY"); }

Json DumpSettings() {
  Json out = Json::object();
  if (!engine::Settings::current()) return out;
  for (const auto& e : engine::Settings::current()->All()) {
    if (IsSecret(e.key)) {
      out[e.key] = "(hidden)";
      continue;
    }
    out[e.key] = e.isInt ? Json(e.intValue) : Json(e.stringValue);
  }
  return out;
}

Json DumpClock() {
  return Json{{"frame", engine::Time::frameCount()},
              {"time", engine::Time::timeAsDouble()},
              {"unscaledTime", engine::Time::unscaledTimeAsDouble()},
              {"timeScale", engine::Time::timeScale()}};
}

Json DumpStaticFields() {
  using S = StaticClass;
  return Json{{"sceneNameToLoad", S::sceneNameToLoad},
              {"currentSelectedTrain", S::currentSelectedTrain},
              {"TotalTrains", S::TotalTrains},
              {"freeTrainUnlockLevel", S::freeTrainUnlockLevel},
              {"LevelFailCount", S::LevelFailCount},
              {"currentLevelCompleted", S::currentLevelCompleted},
              {"currentLevelPlayedCount", S::currentLevelPlayedCount},
              {"adShowPlacementCount", S::adShowPlacementCount},
              {"firstTarget", S::firstTarget},
              {"usedFreeRide", S::usedFreeRide},
              {"inTutorial1", S::inTutorial1},
              {"inTutorial2", S::inTutorial2},
              {"usedRevive", S::usedRevive},
              {"canSpawnPaths", S::canSpawnPaths},
              {"reviveClicked", S::reviveClicked},
              {"canCreateSpecialPassenger", S::canCreateSpecialPassenger},
              {"canCreateKey", S::canCreateKey},
              {"inBonusLevel", S::inBonusLevel},
              {"BonusLevel", S::BonusLevel},
              {"totalGold", S::GetTotalGold()},
              {"nextLockedTrainCost", S::NextLockedTrainCost()}};
}

Json DumpGameData() {
  const GameDataHandler* handler = GameDataHandler::Instance;
  if (!handler || !handler->GameData) return nullptr;
  return Json::parse(ToJson(*handler->GameData));
}

Json DumpAdverts(engine::Engine& engine) {
  Json out;
  const PluginManager* hub = PluginManager::Instance;
  out["interstitialSlot"] = hub ? Json(static_cast<int>(hub->LoadedAd)) : Json(nullptr);
  out["rewardedSlot"] = hub ? Json(static_cast<int>(hub->LoadedRewardedAd)) : Json(nullptr);
  out["showing"] = nullptr;
  if (const auto* sdk = engine.GetSystem<engine::LocalAdvertSdk>()) {
    if (const auto showing = sdk->showing()) {
      out["showing"] = Json{{"kind", showing->kind == engine::AdvertKind::RewardedVideo ? "video" : "interstitial"},
                            {"network", showing->network},
                            {"secondsLeft", showing->secondsLeft}};
    }
  }
  return out;
}

Json DumpMissingKeys() {
  Json out = Json::array();
  for (const auto& key : LanguageHandler::missingKeys()) out.push_back(key);
  return out;
}

Json DumpErrors(AppHost& host) {
  Json out = Json::array();
  for (const auto& line : host.recentErrors()) out.push_back(line);
  return out;
}

// The controls a press would reach now, by name.
Json DumpButtons(engine::Engine& engine) {
  std::vector<std::string> names;
  for (const engine::GameObject* object : engine.AllObjects()) {
    if (!object->activeInHierarchy()) continue;
    const auto* control = object->GetComponent<engine::Selectable>();
    if (control && control->IsInteractable()) names.push_back(object->name());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

nlohmann::ordered_json DumpState(AppHost& host, const std::string& section) {
  engine::Engine& engine = host.engine();
  Json all;
  all["clock"] = DumpClock();
  all["scenes"] = DumpScenes(engine);
  all["settings"] = DumpSettings();
  all["static"] = DumpStaticFields();
  all["gameData"] = DumpGameData();
  all["analytics"] = engine::statistics::DumpReceived();
  all["run"] = RunDump();
  all["adverts"] = DumpAdverts(engine);
  all["buttons"] = DumpButtons(engine);
  all["native"] = engine::native::DumpNativeState();
  all["missingKeys"] = DumpMissingKeys();
  all["errors"] = DumpErrors(host);
  if (section.empty()) return all;
  return all.contains(section) ? all[section] : Json(nullptr);
}

namespace {

// A full-screen advert lies over every page: nothing beneath it can be pressed.
bool AdvertCoversTheScreen() {
  const auto* sdk = engine::Engine::Current().GetSystem<engine::LocalAdvertSdk>();
  return sdk && sdk->showing().has_value();
}

}  // namespace

bool PressableNow(const std::string& name) {
  if (AdvertCoversTheScreen()) return false;
  const engine::GameObject* object = engine::GameObject::Find(name);
  if (!object || !object->activeInHierarchy()) return false;
  const auto* control = object->GetComponent<engine::Selectable>();
  return control && control->IsInteractable();
}

bool PressButton(const std::string& name, std::string* why) {
  engine::Engine& engine = engine::Engine::Current();
  auto* ui = engine.GetSystem<engine::UiEventSystem>();
  if (!ui) {
    *why = "the app has no user-interface events";
    return false;
  }
  if (AdvertCoversTheScreen()) {
    *why = "an advert covers the screen";
    return false;
  }
  engine::GameObject* object = engine::GameObject::Find(name);
  if (!object) {
    *why = "no active object named '" + name + "'";
    return false;
  }
  if (!ui->Click(*object)) {
    *why = "'" + name + "' cannot be pressed now (not a control, or not interactable)";
    return false;
  }
  return true;
}

}  // namespace driver
