#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

/// One friend row of the friends page: name, profile picture, check box, and the buttons that
/// give to a friend who asked and accept a friend's gift.
class UserItem : public engine::Component {
 public:
  engine::Text* Name = nullptr;
  engine::Image* ProfilePicture = nullptr;
  std::string userID;
  /// Position of the friend in the friend list read.
  int itemIndex = 0;
  engine::Toggle* checkBox = nullptr;
  /// The downloaded picture's file; empty until it arrived.
  std::string PlayerProfilePic;
  engine::Button* ReceiveButton = nullptr;
  engine::Button* SendButton = nullptr;

  /// Gives to the friend who asked: a "give" request to them, then their asks are deleted.
  void Send();
  /// Accepts the friend's gifts: their "give" requests are deleted. No reward is paid.
  void Receive();
  void LoadProfilePicture();

  /// Where a friend's picture is kept: the persistent data folder + "/friend_" + a hex digest
  /// of the id + ".png" (ids come from the network and never name a path themselves).
  static std::string PicturePathFor(const std::string& userId);

 protected:
  void Start() override;

 private:
  void OnChecked(bool isOn);
  void OnSent();

  engine::ScopedConnection checked_;
};
