#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Toggle;
class Transform;
}  // namespace engine

/// The small pieces the pages and popups are made of, in canvas units of the 1280 x 720
/// reference canvas.
namespace content::widgets {

inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kShade{0.02f, 0.03f, 0.06f, 0.82f};
// Opaque: the celebration banner of a completed level stays up under the complete page, and
// its gold letters showed through a panel that let a little of the world through.
inline constexpr engine::Color kPanel = engine::Color::FromRgb(0x1d2a44);
inline constexpr engine::Color kPanelDark = engine::Color::FromRgb(0x111a2c);
inline constexpr engine::Color kGold = engine::Color::FromRgb(0xffc83d);
inline constexpr engine::Color kGoldDark = engine::Color::FromRgb(0xd99a12);
inline constexpr engine::Color kGreen = engine::Color::FromRgb(0x2f8f4e);
inline constexpr engine::Color kBlue = engine::Color::FromRgb(0x2f6fd0);
inline constexpr engine::Color kRed = engine::Color::FromRgb(0xc8463b);
inline constexpr engine::Color kGrey = engine::Color::FromRgb(0x5a6478);
inline constexpr engine::Color kSteel = engine::Color::FromRgb(0x8c9bb5);
/// The main menu's secondary buttons (achievements, leaderboard, friends).
inline constexpr engine::Color kMenuPurple = engine::Color::FromRgb(0x7b4bc4);
/// The social network's login buttons.
inline constexpr engine::Color kSocialBlue = engine::Color::FromRgb(0x3b5bb5);

/// Where an element sits: its anchor point in the parent (0..1 each way, also its pivot), its
/// offset from there and its size.
struct Place {
  engine::Vector2 anchor{0.5f, 0.5f};
  engine::Vector2 offset{0.0f, 0.0f};
  engine::Vector2 size{100.0f, 100.0f};
};

/// A text: words looked up in the language table by their English wording (key), or a plain
/// value such as a number or a year (text).
struct Words {
  std::string key;
  std::string text;
  float size = 30.0f;
  engine::Color color = kWhite;
  bool bold = true;
  engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter;
};

engine::GameObject* Element(engine::Transform* parent, std::string name, const Place& place);
/// An element that fills its parent.
engine::GameObject* FullScreen(engine::Transform* parent, std::string name);
engine::Image* Paint(engine::GameObject* object, engine::Color color, float cornerRadius = 0.0f);
engine::GameObject* Plate(engine::Transform* parent, std::string name, const Place& place, engine::Color color,
                          float cornerRadius = 0.0f);
/// A label; keyed words get a language observer.
engine::Text* Label(engine::Transform* parent, std::string name, const Place& place, const Words& words);
/// A coin: a gold disc with a darker rim.
engine::GameObject* Coin(engine::Transform* parent, std::string name, const Place& place);
/// A key: a ring and a toothed shaft.
engine::GameObject* KeyIcon(engine::Transform* parent, std::string name, const Place& place, engine::Color color);
/// A button whose object is named after its handler, with a label (none for empty words).
engine::GameObject* ButtonWith(engine::Transform* parent, std::string handler, const Place& place, engine::Color color,
                               const Words& words, std::function<void()> onClick);
/// A full-screen shaded popup root that takes every press, with a centred panel; returns the
/// root and sets panel.
engine::GameObject* PopupRoot(engine::Transform* parent, std::string name, engine::Vector2 panelSize,
                              engine::GameObject** panel);
/// A popup root, hidden, whose panel is titled by title; returns the page and sets panel.
engine::GameObject* PanelPage(engine::Transform* parent, std::string name, engine::Vector2 panelSize,
                              const Words& title, engine::GameObject** panel);
/// A burst of coins around the centre of parent, hidden.
engine::GameObject* CoinBurst(engine::Transform* parent, std::string name, float radius, int coins);
/// A horizontal bar that fills from the left.
engine::Image* FillBar(engine::Transform* parent, std::string name, const Place& place, engine::Color color);
/// A gold total on a dark plate with its coin. With followsGold the total follows every change
/// of the stored gold; without, its owner writes it (a count-up, say).
engine::Text* GoldTotal(engine::Transform* parent, const Place& place, bool followsGold = true);
/// The back key over page, while it is the top-most page open: presses the first of these
/// buttons below page that a player could press now (none: the back key does nothing there).
void OnBackPress(engine::GameObject* page, std::vector<std::string> buttons);
/// The back key over page runs onBack.
void OnBack(engine::GameObject* page, std::function<void()> onBack);

/// A tick box with its check mark; it starts cleared.
engine::Toggle* CheckBox(engine::Transform* parent, std::string name, const Place& place);
/// A slider: a dark track filling from the left in color, with a round knob; it starts full.
engine::Slider* SliderBar(engine::Transform* parent, std::string name, const Place& place, engine::Color color);

}  // namespace content::widgets
