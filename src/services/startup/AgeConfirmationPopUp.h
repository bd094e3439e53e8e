#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/math/Vector3.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The year-of-birth page of the run scene, shown instead of play until it has been answered
/// once ("DOB_popup" = 1). Arrows step the year between mBasicYear and this year, wrapping at
/// both ends, with a short slide of the year texts; OK keeps the year in the game data and
/// raises confirmed, on which the run scene's pages start the run.
///
/// The texts name the years around the chosen one: the right neighbour is the year before,
/// the left neighbour the year after.
class AgeConfirmationPopUp : public engine::Component {
 public:
  engine::Text* mTextYearMain = nullptr;
  engine::Text* mTextYearRight = nullptr;
  engine::Text* mTextYearLeft = nullptr;
  /// Slide texts, hidden between slides.
  engine::Text* mTextAnimCenter = nullptr;
  engine::Text* mTextAnimRight = nullptr;
  engine::Text* mTextAnimRightExtra = nullptr;
  engine::Text* mTextAnimLeft = nullptr;
  engine::Text* mTextAnimLeftExtra = nullptr;
  /// Not interactable until an arrow has been pressed.
  engine::Button* mButtonOK = nullptr;
  int mBasicYear = 1900;
  /// This year by the device clock, set before the first frame.
  int mLastYear = 0;
  /// The chosen year.
  int mCurrentYear = 0;
  /// Seconds per slide.
  float mTime = 0.1f;
  /// The maker's privacy-policy page, set by the scene from the packaged service addresses.
  std::string mPrivacyPolicyURL;

  /// The year after, wrapping from this year to mBasicYear; slides towards the right.
  void RightArrowClick();
  /// The year before, wrapping from mBasicYear to this year; slides towards the left.
  void LeftArrowClick();
  /// Keeps the chosen year, hides the page, marks the age as given and raises confirmed.
  void OKClick();
  void PrivacyPolicyClick();

  /// Raised by OK once the age is kept and the page hidden; the run scene's page manager shows
  /// the game page and starts the run from here.
  static engine::Signal<>& confirmed();

 protected:
  void Start() override;

 private:
  enum Slot { kCenter, kRight, kRightExtra, kLeft, kLeftExtra, kSlots };

  void SetYearTexts();
  void Slide(bool towardsRight);
  void EndSlide();
  std::array<engine::Text*, kSlots> AnimTexts() const;
  void ShowStaticTexts(bool show);

  std::array<engine::Vector3, kSlots> homes_{};
};
