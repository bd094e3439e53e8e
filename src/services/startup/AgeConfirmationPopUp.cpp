/*
 * Asks for a birth year with two arrows and stores it on OK. Three static texts show the year and
 * its neighbours at rest, and five others stand in for them during a slide. An arrow changes
 * mCurrentYear, rewrites all the texts and calls Slide; a timer then calls EndSlide, which puts
 * the sliding texts back and shows the static ones. OKClick saves the year, hides the page and
 * raises the confirmed signal for whoever is waiting.
 */
#include "services/startup/AgeConfirmationPopUp.h"

#include <chrono>
#include <ctime>

#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/hub/PluginManager.h"
#include "state/GameConstants_Korvane.h"
#include "state/GameDataHandler.h"

namespace {

using engine::Tween;
using engine::Vector3;

void ReportPage(const std::string& name) {
  if (PluginManager::Instance) PluginManager::Instance->SetReachedPage(name);
}

int ThisYear() {
  const std::time_t now = std::chrono::system_clock::to_time_t(engine::Device::Now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900, so 124 means 2024.
  return local.tm_year + 1900;
}

void Write(engine::Text* text, int year) {
  if (text) text->SetText(std::to_string(year));
}

}  // namespace

void AgeConfirmationPopUp::Start() {
  mLastYear = ThisYear();
  mCurrentYear = mLastYear - 13;
  SetYearTexts();
  // Nothing is chosen until an arrow is pressed.
  if (mTextYearMain) mTextYearMain->SetText("----");
  const auto texts = AnimTexts();
  for (int slot = 0; slot < kSlots; ++slot) {
    // Taken before the first slide moves anything, since EndSlide and the slide targets rely on
    // these positions.
    if (texts[slot]) homes_[slot] = texts[slot]->transform().localPosition();
  }
  if (mButtonOK) mButtonOK->SetInteractable(false);
  ReportPage("user_dob_page");
}

void AgeConfirmationPopUp::SetYearTexts() {
  // The right text holds the year before and the left one the year after, wrapping at both ends.
  // With a range of 1950 to 2024, 2024 has 2023 on the right and 1950 on the left, while 1950 has
  // 2024 and 1951.
  const int right = mCurrentYear == mLastYear   ? mCurrentYear - 1
                    : mCurrentYear == mBasicYear ? mLastYear
                                                 : mCurrentYear - 1;
  const int left = mCurrentYear == mLastYear ? mBasicYear : mCurrentYear + 1;
  Write(mTextYearMain, mCurrentYear);
  Write(mTextYearRight, right);
  Write(mTextYearLeft, left);
  Write(mTextAnimCenter, mCurrentYear);
  Write(mTextAnimRight, right);
  Write(mTextAnimLeft, left);
  // The outer texts only ever show during a slide, so they do not wrap.
  Write(mTextAnimRightExtra, right - 1);
  Write(mTextAnimLeftExtra, left + 1);
}

void AgeConfirmationPopUp::RightArrowClick() {
  // Going up from mLastYear wraps to mBasicYear, and the left arrow wraps the other way, so the
  // year stays within the two.
  mCurrentYear = mCurrentYear == mLastYear ? mBasicYear : mCurrentYear + 1;
  SetYearTexts();
  Slide(true);
  if (mButtonOK) mButtonOK->SetInteractable(true);
}

void AgeConfirmationPopUp::LeftArrowClick() {
  mCurrentYear = mCurrentYear == mBasicYear ? mLastYear : mCurrentYear - 1;
  SetYearTexts();
  Slide(false);
  if (mButtonOK) mButtonOK->SetInteractable(true);
}

void AgeConfirmationPopUp::Slide(bool towardsRight) {
  // A press during a slide starts over from the home positions instead of sliding from
  // wherever the texts were caught.
  CancelInvoke("EndSlide");
  EndSlide();
  ShowStaticTexts(false);
  const auto texts = AnimTexts();
  for (engine::Text* text : texts) Show(text, true);

  struct Move {
    Slot text;
    Slot to;
  };
  // Each moving text heads for the home of its neighbour in the slide's direction. The outer text
  // on the side they move to stays put, as it has no slot beyond it.
  const std::array<Move, 4> moves = towardsRight ? std::array<Move, 4>{{{kCenter, kRight},
                                                                        {kRight, kRightExtra},
                                                                        {kLeftExtra, kLeft},
                                                                        {kLeft, kCenter}}}
                                                 : std::array<Move, 4>{{{kCenter, kLeft},
                                                                        {kLeft, kLeftExtra},
                                                                        {kRightExtra, kRight},
                                                                        {kRight, kCenter}}};
  for (const Move& move : moves) {
    if (!texts[move.text]) continue;
    Tween::MoveTo(texts[move.text]->gameObject(),
                  {.to = homes_[move.to], .time = mTime, .ease = engine::EaseType::linear, .isLocal = true});
  }
  if (texts[kCenter]) {
    Tween::ScaleTo(texts[kCenter]->gameObject(), {.to = Vector3::one(), .time = mTime, .ease = engine::EaseType::linear});
  }
  if (texts[kLeft]) {
    Tween::ScaleTo(texts[kLeft]->gameObject(),
                   {.to = Vector3::one() * 1.75f, .time = mTime, .ease = engine::EaseType::linear});
  }
  // The extra 0.05 seconds lets the tweens arrive before EndSlide cancels them. The name is what
  // allows the next press to cancel this timer, which would otherwise cut the new slide short.
  Invoke("EndSlide", mTime + 0.05f, [this] { EndSlide(); });
}

void AgeConfirmationPopUp::EndSlide() {
  const auto texts = AnimTexts();
  for (int slot = 0; slot < kSlots; ++slot) {
    engine::Text* text = texts[slot];
    if (!text) continue;
    // Tweens are cancelled before the reset, or one still running could move the text away from
    // its home again.
    Tween::CancelAll(text->gameObject());
    text->gameObject().SetActive(false);
    text->transform().SetLocalPosition(homes_[slot]);
    text->transform().SetLocalScale(slot == kCenter ? Vector3::one() * 1.75f : Vector3::one());
  }
  ShowStaticTexts(true);
}

void AgeConfirmationPopUp::OKClick() {
  // The record is saved before the setting that stops the page showing: a kill between the two
  // asks again rather than forgetting the answer.
  if (GameDataHandler* handler = GameDataHandler::Instance) {
    // The year is copied into the lambda, so the change does not depend on this page's state.
    handler->Change([year = mCurrentYear](GameData& data) {
      data.mUserDOBYearSaved = true;
      data.mUserDOBYear = year;
    });
  }
  gameObject().SetActive(false);
  engine::Settings::SetInt(GameConstants_Korvane::DOB_POPUP, 1);
  // The first call returns the signal and the second raises it. Listeners run with the page hidden
  // and the setting already written.
  confirmed()();
  ReportPage("user_dob_page_user_year_" + std::to_string(mCurrentYear));
}

engine::Signal<>& AgeConfirmationPopUp::confirmed() {
  // One signal serves every instance and is created on first use, so listeners can connect before
  // the page exists.
  static engine::Signal<> signal;
  return signal;
}

void AgeConfirmationPopUp::PrivacyPolicyClick() {
  engine::Device::OpenURL(mPrivacyPolicyURL);
  ReportPage("user_dob_page_privacypolicy");
}

std::array<engine::Text*, AgeConfirmationPopUp::kSlots> AgeConfirmationPopUp::AnimTexts() const {
  // This order must match the Slot values, which index both this array and homes_.
  return {mTextAnimCenter, mTextAnimRight, mTextAnimRightExtra, mTextAnimLeft, mTextAnimLeftExtra};
}

// Static and sliding texts take turns: Slide hides these three and EndSlide brings them back.
void AgeConfirmationPopUp::ShowStaticTexts(bool show) {
  Show(mTextYearMain, show);
  Show(mTextYearRight, show);
  Show(mTextYearLeft, show);
}
