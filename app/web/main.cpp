// tambrel.html: the game in a browser page. Played by hand it talks to the maker's server that
// served the page; with ?script=NAME it plays one of the scripts packaged with the page, with
// the driver's own answers for the server, as `tambrel --script` does on the desktop.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/openal/OpenAlAudioDevice.h"
#include "backends/web/BrowserStorage.h"
#include "backends/web/WebApp.h"
#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/Script.h"
#include "driver/StateDump.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/native/BrowserAddress.h"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kScripts = "/scripts/";
constexpr float kScriptStep = 1.0f / 60.0f;

EM_JS(char*, PageOrigin, (), { return stringToNewUTF8(location.origin); });
EM_JS(char*, ScriptParameter, (), {
  return stringToNewUTF8(new URLSearchParams(location.search).get("script") || "");
});
EM_JS(void, OpenInNewTab, (const char* address), { window.open(UTF8ToString(address), "_blank", "noopener"); });
EM_JS(void, VibrateBriefly, (), {
  if (navigator.vibrate) navigator.vibrate(50);
});

std::string TakeString(char* text) {
  std::string value = text ? text : "";
  std::free(text);
  return value;
}

// A packaged script's name: letters, digits, '-' and '_' only, so that the query names no
// other file.
bool IsScriptName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

bool LoadScript(const std::string& name, std::vector<driver::ScriptCommand>& commands) {
  if (name.empty()) {
    commands.push_back({"launch", {}, 0});
    return true;
  }
  std::ifstream file(IsScriptName(name) ? kScripts + name + ".script" : std::string());
  if (!file) {
    std::fprintf(stderr, "tambrel: no packaged script '%s'\n", name.c_str());
    return false;
  }
  std::string error;
  if (!driver::ParseScript(file, commands, &error)) {
    std::fprintf(stderr, "tambrel: %s\n", error.c_str());
    return false;
  }
  return true;
}

void InstallDeviceActions() {
  engine::Device::SetActions({
      .openUrl =
          [](std::string_view address) {
            // The same addresses as on the desktop: web pages and store links only.
            if (const auto allowed = engine::native::BrowserAddress(address)) {
              OpenInNewTab(allowed->c_str());
            } else {
              engine::Debug::LogError("Refused to open " + std::string(address));
            }
          },
      .vibrate = [] { VibrateBriefly(); },
      .quit = [] { engine::Debug::Log("The game quits"); },
  });
}

/// Everything the page keeps for as long as it is open.
struct Page {
  std::unique_ptr<driver::AppHost> host;
  std::unique_ptr<web::WebApp> app;
  std::unique_ptr<driver::Driver> script;
  bool scripted = false;
  bool reportedEnd = false;
};

Page* thePage = nullptr;

}  // namespace

/// Prints the game's state on the console as the driver's `dump` does (a section by name, or
/// all with an empty one), for whoever looks at a page played by hand.
extern "C" EMSCRIPTEN_KEEPALIVE void tambrel_dump(const char* section) {
  if (!thePage || !thePage->host) return;
  std::printf("%s\n", driver::DumpState(*thePage->host, section ? section : "").dump().c_str());
  std::fflush(stdout);
}

/// Says on the console where a player's press reaches the control named name, in drawing
/// pixels from the bottom left ("tambrel: press point NAME X Y"), or why none does.
extern "C" EMSCRIPTEN_KEEPALIVE void tambrel_press_point(const char* name) {
  engine::Vector2 at;
  std::string why;
  if (driver::FindPressPoint(name ? name : "", &at, &why)) {
    std::printf("tambrel: press point %s %.1f %.1f\n", name, at.x, at.y);
  } else {
    std::printf("tambrel: no press point for %s: %s\n", name ? name : "", why.c_str());
  }
  std::fflush(stdout);
}

int main() {
  ::setenv("TAMBREL_ASSETS", kAssets, 1);
  const std::string scriptName = TakeString(ScriptParameter());
  const bool scripted = !scriptName.empty();
  std::vector<driver::ScriptCommand> commands;
  if (!LoadScript(scriptName, commands)) return 2;

  static Page page;
  thePage = &page;
  page.scripted = scripted;
  driver::AppOptions options;
  options.dataDir = web::BrowserStorage::Folder().string();
  options.seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
  // Played by hand, the game talks to the maker's server that served the page; a script gets
  // the driver's own answers, so that it plays the same every time.
  options.network = scripted ? driver::Network::Driver : driver::Network::Real;
  if (!scripted) options.server = TakeString(PageOrigin());
  engine::Device::SetInternetReachable(!scripted);
  InstallDeviceActions();
  web::BrowserStorage::FlushAfterEverySave();

  page.host = std::make_unique<driver::AppHost>(options);
  if (auto* audio = page.host->engine().GetSystem<engine::AudioSystem>()) {
    audio->SetDevice(engine::OpenAlAudioDevice::Create());
  }
  page.app = std::make_unique<web::WebApp>(web::WebOptions{.fixedStepSeconds = scripted ? kScriptStep : 0.0f});
  if (!page.app->Open(page.host->engine())) return 1;

  page.script = std::make_unique<driver::Driver>(*page.host, std::cout);
  page.script->Load(std::move(commands), kScripts);
  // The page cannot write files: the picture is taken by whoever drives the page, by name.
  page.script->SetPictureTaker([](const std::string& file) {
    page.app->HoldAfterNextFrame(std::filesystem::path(file).filename().string());
  });
  page.app->Run([](float dt) {
    page.script->BeforeFrame(dt);
    // The page's test driver reads these lines from the console.
    if (!page.scripted || page.reportedEnd) return;
    if (page.script->failed()) {
      std::printf("tambrel: script failed: %s\n", page.script->error().c_str());
      page.reportedEnd = true;
    } else if (page.script->done()) {
      std::printf("tambrel: script done\n");
      page.reportedEnd = true;
    }
    std::fflush(stdout);
  });
  return 0;
}
