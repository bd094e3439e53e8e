#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The logged-in social profile on a page: its name (the stored "player_name") and its
/// downloaded picture. Shown only while a social login is stored; a login finishing while the
/// page is up fills it in as the name and the picture arrive.
class PlayerProfileBadge : public engine::Component {
 public:
  /// Shown with a social login, hidden otherwise; not this component's own object.
  engine::GameObject* panel = nullptr;
  engine::Text* nameText = nullptr;
  engine::Image* picture = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(const std::string& pictureFile);

  engine::ScopedConnection name_;
  engine::ScopedConnection picture_;
};
