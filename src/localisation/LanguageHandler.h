#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

class Observer;

/// Keeps the current language and re-labels the registered observers: when the language
/// changes, and once for all of them when a scene has finished loading.
class LanguageHandler : public engine::Component {
 public:
  /// The registered observers, in registration order: exactly the active ones.
  static std::vector<Observer*> observers;
  /// True from a scene's unloading until the next scene has loaded; an observer that
  /// registers meanwhile is labelled when the load completes, not at once.
  static bool isSceneLoading;
  static LanguageHandler* _instance;

  /// The handler made last; when none was made, the first active one among the loaded objects.
  static LanguageHandler* Instance();

  /// The stored language index (default 0). Not bounded by the number of languages.
  static int currentLanguageIndex();
  static void SetCurrentLanguageIndex(int index);

  /// The current language's text for key; the empty text when that language lacks the key.
  /// An index outside the table reads the first language. Every miss is recorded.
  static std::string GetCurrentLanguageText(std::string_view key);
  /// Gives every registered observer, in order, its key's text in the current language.
  static void UpdateLanguageText();

  /// Makes language indx current (stored) and re-labels every observer.
  void SetLanguageIndex(int indx);
  /// Makes the language of this English name current ("German"; any letter case) when the
  /// table has it, stores nothing otherwise; re-labels every observer either way.
  void SetLanguageIndex(std::string_view language);
  /// The start-up choice: the stored language, else the device's system language.
  void SetLanguageIndex();

  /// Appends an observer that became active; labels it at once unless a scene is loading.
  static void AddObserver(Observer* observer);
  static void RemoveObserver(Observer* observer);

  /// Keys looked up since the start (or the last clear) that the current language lacked.
  static const std::set<std::string>& missingKeys();
  static void ClearMissingKeys();

  /// Back to the state of a fresh process: no observers, no handler, a scene counted as
  /// loading, no recorded misses. For runs that start a new game in the same process.
  static void ResetStatics();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::ScopedConnection sceneUnloadedConnection_;
  engine::ScopedConnection sceneLoadedConnection_;
};
