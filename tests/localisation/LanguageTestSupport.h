#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "localisation/LanguageHandler.h"
#include "localisation/Observer.h"
#include "localisation/TextReader.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

namespace language_test {

/// Three languages, two keys; "Home" lacks its French text.
inline constexpr const char* kSmallTable =
    "KEY\tEnglish\tGerman\tFrench\n"
    "Play\tPlay\tSpielen\tJouer\n"
    "Home\tHome\tStart\t\n";

/// An observer that writes "name=value" into a shared log each time it is labelled.
class RecordingObserver : public Observer {
 public:
  RecordingObserver(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  void OnLanguageChanged(const std::string& value) override { log_->push_back(name_ + "=" + value); }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

/// A fresh engine, an in-memory settings store, the language statics of a new process and the
/// device back at its defaults.
class LanguageTest : public ::testing::Test {
 protected:
  LanguageTest() : store_(engine::SettingsStore::OpenInMemory()) {
    engine::Settings::Use(store_.get());
    engine::Device::Reset();
    LanguageHandler::ResetStatics();
  }
  ~LanguageTest() override {
    LanguageHandler::ResetStatics();
    engine::Settings::Use(nullptr);
  }

  /// A reader holding text as its table (whatever its Awake loaded is replaced).
  Localization::TextReader& MakeReader(const std::string& text = kSmallTable) {
    auto* reader = engine::GameObject::Create("TextReader")->AddComponent<Localization::TextReader>();
    reader->ReadTable(text);
    return *reader;
  }

  /// A shown observer on its own new object.
  RecordingObserver& MakeObserver(const std::string& name, const std::string& key) {
    auto* object = engine::GameObject::Create(name);
    object->SetActive(false);
    auto* observer = object->AddComponent<RecordingObserver>(name, &log);
    observer->key = key;
    object->SetActive(true);
    return *observer;
  }

  testing_support::SteppedEngine run;
  std::vector<std::string> log;

 private:
  std::unique_ptr<engine::SettingsStore> store_;
};

}  // namespace language_test
