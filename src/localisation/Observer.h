#pragma once

#include <string>

#include "platform/core/Component.h"

/// A control that follows the language: while active it is registered with the language
/// handler, which hands it its key's text whenever the language changes or a scene has loaded.
class Observer : public engine::Component {
 public:
  /// The English wording that is looked up; set by the scene.
  std::string key;

  /// Shows value, the current language's text of key (picture observers ignore it).
  virtual void OnLanguageChanged(const std::string& value) = 0;

 protected:
  /// Register and unregister; a kind that overrides them calls these too.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};
