#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Signal.h"

namespace engine {
class RectTransform;
class ScrollView;
}  // namespace engine

struct FacebookFriends;
struct User;

/// The friends page's list: one row per friend who plays the game, added each time the friend
/// list is read, with the answer buttons enabled for the friends whose requests wait.
class FacebookFriendsHandler : public engine::Component {
 public:
  /// The list made last and not yet destroyed; null when there is none.
  static inline FacebookFriendsHandler* Instance = nullptr;

  engine::ScrollView* ScrollView = nullptr;
  /// The parent of the rows, top-anchored; it grows by rowHeight per row.
  engine::RectTransform* Content = nullptr;
  /// The row: an object carrying a UserItem.
  engine::Prefab ItemTemplate;
  /// Canvas units from one row's top to the next one's.
  float rowHeight = 100.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnFriendsLoaded(const FacebookFriends& friends);
  void AddRow(int index, const User& user);

  engine::ScopedConnection friendsLoaded_;
};
