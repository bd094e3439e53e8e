// The multi-language text table (tab-separated), read by the text reader and looked up by
// the language handler in every language it holds.
#include "FuzzInput.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextReader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"

#include <memory>
#include <string>

namespace {

struct World {
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::OpenInMemory();
  engine::Engine engine;
  Localization::TextReader* reader = nullptr;
};

World& TheWorld() {
  static World* world = [] {
    auto* w = new World;
    engine::Settings::Use(w->store.get());
    w->reader = engine::GameObject::Create("TextReader")->AddComponent<Localization::TextReader>();
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  Localization::TextReader::SetResourceFolder("/nonexistent");
  TheWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  World& world = TheWorld();
  world.reader->ReadTable(std::string(fuzz::Text(data, size)));
  // Every language the table names, and one past them, with a key it has and one it lacks.
  const int languages = static_cast<int>(world.reader->allLanguages.size());
  const auto& lines = world.reader->splitTextsIntoLines;
  const std::string firstKey = lines.size() > 1 ? lines[1].substr(0, lines[1].find('\t')) : std::string();
  for (int index = 0; index <= languages; ++index) {
    LanguageHandler::SetCurrentLanguageIndex(index);
    LanguageHandler::GetCurrentLanguageText(firstKey);
    LanguageHandler::GetCurrentLanguageText("Play");
  }
  return 0;
}
