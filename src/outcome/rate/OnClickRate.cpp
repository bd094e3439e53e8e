/*
 * Turns a click on a rating star into a star count for the rate popup, reading the star's index
 * from its object's name.
 */
#include "outcome/rate/OnClickRate.h"

#include <charconv>
#include <string>

#include "outcome/rate/RatePopUp_Korvane.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

void OnClickRate::Awake() { button = GetComponent<engine::Button>(); }

void OnClickRate::Start() {
  if (button) button->onClick().Connect([this] { OnStarClick(); });
}

void OnClickRate::OnStarClick() {
  RatePopUp_Korvane* popup = RatePopUp_Korvane::Instance;
  if (!popup) return;
  const std::string& name = gameObject().name();
  int index = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  // The whole name must be a number: "3" passes, while "3a" and an empty name are rejected.
  if (error != std::errc{} || end != name.data() + name.size()) {
    engine::Debug::LogError("Rate star \"" + name + "\" is not named by its index");
    return;
  }
  popup->selectedStars = index + 1;
  // Index 2 means three stars and a thank-you; index 3 means four stars and EnableRate.
  if (popup->selectedStars < 4) {
    popup->EnableThankYou();
  } else {
    popup->EnableRate();
  }
  popup->FillStars(popup->selectedStars);
}
