/*
 * Looks up texts for the stored language and pushes them to the registered observers. The language
 * index lives in the settings and the texts in the table reader, while the observer list, the
 * loading flag and the recorded misses are static and so outlive any one handler. A language
 * change stores the index first and re-labels afterwards, because each lookup reads the index
 * afresh. Observers added while a scene loads wait for the loaded signal, which labels them in one
 * pass.
 */
#include "localisation/LanguageHandler.h"

#include "localisation/Observer.h"
#include "localisation/TextReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "state/GameConstants_Korvane.h"

#include <algorithm>

std::vector<Observer*> LanguageHandler::observers;
// Starts true, so observers enabled before the first scene-loaded signal wait for its pass.
bool LanguageHandler::isSceneLoading = true;
LanguageHandler* LanguageHandler::_instance = nullptr;

namespace {

std::set<std::string>& MissingKeys() {
  static std::set<std::string> keys;
  return keys;
}

void RecordMiss(std::string_view key) {
  // Observers that only swap pictures carry no key; they are not misses.
  if (key.empty()) return;
  // The insert succeeds only for a key not yet in the set, so a missing text is logged once and
  // not at every re-labelling.
  if (MissingKeys().emplace(key).second) engine::Debug::Log("Language text missing: " + std::string(key));
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

LanguageHandler* LanguageHandler::Instance() {
  // The search runs only while no handler is cached; Awake sets the pointer and OnDestroy clears
  // it.
  if (!_instance) {
    if (engine::Engine* e = engine::Engine::TryCurrent()) _instance = e->FindObjectOfType<LanguageHandler>();
  }
  return _instance;
}

int LanguageHandler::currentLanguageIndex() { return engine::Settings::GetInt(GameConstants_Korvane::LANGUAGE_INDEX, 0); }

void LanguageHandler::SetCurrentLanguageIndex(int index) { engine::Settings::SetInt(GameConstants_Korvane::LANGUAGE_INDEX, index); }

std::string LanguageHandler::GetCurrentLanguageText(std::string_view key) {
  const Localization::TextReader* reader = Localization::TextReader::Instance;
  if (!reader || reader->allLanguages.empty()) {
    RecordMiss(key);
    return {};
  }
  int index = currentLanguageIndex();
  // A stored index the table no longer has (a shorter table shipped since) reads the first
  // language rather than leaving every label blank.
  if (index < 0 || index >= static_cast<int>(reader->allLanguages.size())) index = 0;
  const auto& texts = reader->allLanguages[static_cast<std::size_t>(index)].keyValuePair;
  const auto found = texts.find(std::string(key));
  if (found == texts.end()) {
    RecordMiss(key);
    return {};
  }
  return found->second;
}

void LanguageHandler::UpdateLanguageText() {
  // An observer may hide or show others while it re-labels; walk a copy and skip the gone.
  const std::vector<Observer*> snapshot = observers;
  for (Observer* observer : snapshot) {
    if (std::find(observers.begin(), observers.end(), observer) == observers.end()) continue;
    observer->OnLanguageChanged(GetCurrentLanguageText(observer->key));
  }
}

void LanguageHandler::SetLanguageIndex(int indx) {
  SetCurrentLanguageIndex(indx);
  UpdateLanguageText();
}

void LanguageHandler::SetLanguageIndex(std::string_view language) {
  const std::string wanted = Upper(language);
  if (const Localization::TextReader* reader = Localization::TextReader::Instance) {
    for (std::size_t i = 0; i < reader->allLanguages.size(); ++i) {
      // Table names are already trimmed and upper-cased, so an exact comparison is enough once the
      // wanted name is upper-cased too.
      if (reader->allLanguages[i].name == wanted) {
        SetCurrentLanguageIndex(static_cast<int>(i));
        break;
      }
    }
  }
  UpdateLanguageText();
}

void LanguageHandler::SetLanguageIndex() {
  // A stored choice wins over the system language. When the table lacks the system language
  // nothing is stored, so the next start asks the device again.
  if (engine::Settings::HasKey(GameConstants_Korvane::LANGUAGE_INDEX)) {
    UpdateLanguageText();
    return;
  }
  SetLanguageIndex(engine::Device::systemLanguage());
}

void LanguageHandler::AddObserver(Observer* observer) {
  // A second registration is ignored, so an observer gets its text once per pass.
  if (!observer || std::find(observers.begin(), observers.end(), observer) != observers.end()) return;
  observers.push_back(observer);
  if (!isSceneLoading) observer->OnLanguageChanged(GetCurrentLanguageText(observer->key));
}

void LanguageHandler::RemoveObserver(Observer* observer) { std::erase(observers, observer); }

const std::set<std::string>& LanguageHandler::missingKeys() { return MissingKeys(); }

void LanguageHandler::ClearMissingKeys() { MissingKeys().clear(); }

void LanguageHandler::ResetStatics() {
  observers.clear();
  isSceneLoading = true;
  _instance = nullptr;
  MissingKeys().clear();
}

void LanguageHandler::Awake() { _instance = this; }

void LanguageHandler::OnEnable() {
  sceneUnloadedConnection_ = engine::SceneManager::sceneUnloaded().Connect([](const engine::Scene&) {
    isSceneLoading = true;
  });
  sceneLoadedConnection_ = engine::SceneManager::sceneLoaded().Connect([](const engine::Scene&) {
    UpdateLanguageText();
    isSceneLoading = false;
  });
}

void LanguageHandler::Start() { SetLanguageIndex(); }

void LanguageHandler::OnDisable() {
  sceneUnloadedConnection_.Disconnect();
  sceneLoadedConnection_.Disconnect();
}

void LanguageHandler::OnDestroy() {
  // A newer handler may have taken the pointer in its own Awake, and destroying the older one must
  // not clear it.
  if (_instance == this) _instance = nullptr;
}
