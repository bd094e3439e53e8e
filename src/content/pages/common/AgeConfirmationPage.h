#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class AgeConfirmationPopUp;

namespace content {

/// The run scene's year-of-birth page as the page manager holds it; objects live as long as
/// parent.
struct AgeConfirmationPage {
  /// Full-screen page, hidden: the page manager's DOBpage_UI.
  engine::GameObject* page = nullptr;
  /// On page; its year texts, slide texts and OK button are wired.
  AgeConfirmationPopUp* popUp = nullptr;
};

/// Builds the year-of-birth page under parent (a full-screen element of the 1280 x 720
/// canvas): the years in a row (later years on the left), the two arrows, OK and the privacy
/// policy, each button named after its handler.
AgeConfirmationPage BuildAgeConfirmationPage(engine::Transform* parent);

}  // namespace content
