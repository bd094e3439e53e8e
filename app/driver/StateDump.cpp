/*
 * Describes the app as JSON for scripts and replays, and finds where to press a named control.
 * DumpState builds its sections from the engine, the settings, the game's static state and the
 * services, then returns all of them or the one asked for. The screen sections and FindPressPoint
 * share LookAtTheScreen, which runs pending Starts first, so both see the controls as the next
 * frame's press would. Asking for a dump or a press point can therefore run game code.
 */
#include "driver/StateDump.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "driver/RunDump.h"
#include "localisation/LanguageHandler.h"
#include "platform/ads/LocalAdvertSdk.h"
#include "platform/native/NativeStateDump.h"
#include "platform/settings/Settings.h"
#include "services/hub/PluginManager.h"
#include "platform/statistics/Services.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSight.h"
#include "state/GameData.h"
#include "state/GameDataHandler.h"
#include "state/StaticClass.h"

namespace driver {
namespace {

using Json = nlohmann::ordered_json;

Json DumpScenes(engine::Engine& engine) {
  const engine::Scene& scene = engine.activeScene();
  // Without a loaded scene the name is null, while buildIndex is written either way.
  return Json{{"active", scene.isLoaded ? Json(scene.name) : Json(nullptr)}, {"buildIndex", scene.buildIndex}};
}

Json DumpSettings() {
  Json out = Json::object();
  // Without a settings store the section is an empty object, not null.
  if (!engine::Settings::current()) return out;
  for (const auto& e : engine::Settings::current()->All()) {
    // Tested before the type, so a secret key shows the placeholder whether it holds a number or a
    // text.
    if (IsSecretSetting(e.key)) {
      out[e.key] = kHiddenSecret;
      continue;
    }
    out[e.key] = e.isInt ? Json(e.intValue) : Json(e.stringValue);
  }
  return out;
}

// Times are read as doubles because a float running for a few hours can only step by about a
// millisecond.
Json DumpClock() {
  return Json{{"frame", engine::Time::frameCount()},
              {"time", engine::Time::timeAsDouble()},
              {"unscaledTime", engine::Time::unscaledTimeAsDouble()},
              {"timeScale", engine::Time::timeScale()}};
}

Json DumpStaticFields() {
  using S = StaticClass;
  // Most entries are plain static fields, but totalGold and nextLockedTrainCost are worked out by
  // calls at the time of the dump.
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

// The game's own serialised text is parsed again so that it nests as an object and not as one long
// string. Null means no handler or no data yet.
Json DumpGameData() {
  const GameDataHandler* handler = GameDataHandler::Instance;
  if (!handler || !handler->GameData) return nullptr;
  return Json::parse(ToJson(*handler->GameData));
}

Json DumpAdverts(engine::Engine& engine) {
  Json out;
  const PluginManager* hub = PluginManager::Instance;
  // The slots are written as the numbers of their enum values, or null without a hub.
  out["interstitialSlot"] = hub ? Json(static_cast<int>(hub->LoadedAd)) : Json(nullptr);
  out["rewardedSlot"] = hub ? Json(static_cast<int>(hub->LoadedRewardedAd)) : Json(nullptr);
  // Set first so that the key is there even when no advert system exists or nothing is showing.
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
Json DumpButtons(const engine::UiSight* sight) {
  std::vector<std::string> names;
  if (sight) {
    for (const engine::GameObject* object : sight->ReachableControls()) names.push_back(object->name());
  }
  // Sorted so that the list does not depend on the order in which controls are found. Controls
  // that share a name each keep an entry.
  std::sort(names.begin(), names.end());
  return names;
}

// Whole pixels: what a player reads does not hang on fractions.
Json PixelRect(const engine::Rect& r) {
  // Each value is rounded on its own, halves away from zero: an x of 10.5 becomes 11 and a width
  // of 99.4 becomes 99.
  return Json::array({std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)});
}

Json DumpTexts(const engine::UiSight* sight) {
  Json out = Json::array();
  // No user-interface events system gives an empty list, the same as a screen without texts.
  if (!sight) return out;
  for (const auto& seen : sight->Texts()) {
    out.push_back(Json{{"name", seen.object->name()}, {"text", seen.text}, {"rect", PixelRect(seen.rect)}});
  }
  return out;
}

Json DumpPages(const engine::UiSight* sight) {
  Json out = Json::array();
  if (!sight) return out;
  for (const engine::GameObject* page : sight->Pages()) out.push_back(page->name());
  return out;
}

// What the screen shows between frames, once the controls of a scene that has just switched in
// have started (a press in the next frame comes after their Start, so the look does too).
std::optional<engine::UiSight> LookAtTheScreen(engine::Engine& engine) {
  // Without the events system this returns before running any Starts.
  const auto* events = engine.GetSystem<engine::UiEventSystem>();
  if (!events) return std::nullopt;
  engine.RunPendingStarts();
  return std::optional<engine::UiSight>(std::in_place, *events);
}

}  // namespace

// At least one character must come before the ending: "A_KEY" is secret, "_KEY" alone is not. Case
// matters. The recorded start of a replay uses this same rule, so a change here also changes what
// a replay file holds.
bool IsSecretSetting(std::string_view key) { return key.size() > 4 && key.ends_with("_KEY"); }

// Each section is built even when only one is asked for, so the pending Starts run whatever the
// section.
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
  // The sections above are read before the pending Starts run and those below after, so moving one
  // across this line can change what it shows.
  const std::optional<engine::UiSight> sight = LookAtTheScreen(engine);
  // Points into sight, which has to outlive the three dumps that use it.
  const engine::UiSight* seen = sight ? &*sight : nullptr;
  all["buttons"] = DumpButtons(seen);
  all["texts"] = DumpTexts(seen);
  all["pages"] = DumpPages(seen);
  all["native"] = engine::native::DumpNativeState();
  all["missingKeys"] = DumpMissingKeys();
  all["errors"] = DumpErrors(host);
  if (section.empty()) return all;
  // An unknown section gives null.
  return all.contains(section) ? all[section] : Json(nullptr);
}

// The first reachable object of that name wins when several share it. On failure at is left as it
// was and why gets the reason, so both pointers must be valid.
bool FindPressPoint(const std::string& name, engine::Vector2* at, std::string* why) {
  engine::Engine& engine = engine::Engine::Current();
  const std::optional<engine::UiSight> sight = LookAtTheScreen(engine);
  if (!sight) return *why = "the app has no user-interface events", false;
  std::string reason;
  bool reasonOfAShownOne = false;
  for (const engine::GameObject* object : engine.AllObjects()) {
    if (object->name() != name) continue;
    const engine::UiSight::Reach reach = sight->ReachOf(*object);
    if (reach.reachable) {
      *at = reach.point;
      return true;
    }
    // A shown object of that name says more about the failure than a hidden copy.
    if (!reasonOfAShownOne) {
      // Each hidden copy overwrites the reason until a shown one sets it for good: for hidden,
      // shown, hidden, the second one's reason is reported.
      reason = reach.why;
      reasonOfAShownOne = object->activeInHierarchy();
    }
  }
  *why = reason.empty() ? "no object named '" + name + "'" : "'" + name + "' " + reason;
  return false;
}

// Drops the point and the reason, but still runs pending Starts through FindPressPoint.
bool PressableNow(const std::string& name) {
  engine::Vector2 at;
  std::string why;
  return FindPressPoint(name, &at, &why);
}

}  // namespace driver
