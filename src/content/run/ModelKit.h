#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class BoxCollider;
}

namespace content::run {

/// Builds models and volumes in world-aligned terms on an object whose world rotation is known
/// in advance: a template laid with a quarter turn (the track pieces, the curved pieces, most
/// obstacles) is still modelled with +z as the direction of travel and +x to the right.
class ModelKit {
 public:
  /// turn: the world rotation the object will have.
  ModelKit(engine::GameObject& object, engine::Quaternion turn = engine::Quaternion::identity());

  /// One coloured shape; offset and size along world axes, extra turns the shape itself.
  ModelKit& Part(engine::MeshShape shape, engine::Vector3 size, engine::Vector3 offset, engine::Color color,
                 engine::Quaternion extra = engine::Quaternion::identity(), bool emissive = false);
  ModelKit& Box(engine::Vector3 size, engine::Vector3 offset, engine::Color color) {
    return Part(engine::MeshShape::Box, size, offset, color);
  }

  /// A child object placed at a world-aligned offset whose own axes are the world's.
  engine::GameObject& Child(const std::string& name, engine::Vector3 offset);
  /// A tagged child carrying a trigger box of a world-aligned size.
  engine::BoxCollider& TriggerChild(const std::string& name, const std::string& tag, engine::Vector3 size,
                                    engine::Vector3 offset);

  engine::GameObject& object() { return object_; }

 private:
  engine::GameObject& object_;
  engine::Quaternion inverse_;
};

/// Colours of the game, named for what they paint.
namespace palette {
constexpr engine::Color Rail = engine::Color::FromRgb(0x9aa3ad);
constexpr engine::Color Sleeper = engine::Color::FromRgb(0x6b4a32);
constexpr engine::Color Ballast = engine::Color::FromRgb(0x8a8178);
constexpr engine::Color Gold = engine::Color::FromRgb(0xffc62e);
constexpr engine::Color Wheel = engine::Color::FromRgb(0x2b2b30);
constexpr engine::Color Window = engine::Color::FromRgb(0x9fd8ff);
constexpr engine::Color White = engine::Color::FromRgb(0xf4f4f0);
constexpr engine::Color Black = engine::Color::FromRgb(0x1d1d22);
constexpr engine::Color Skin = engine::Color::FromRgb(0xf1c27d);
constexpr engine::Color Red = engine::Color::FromRgb(0xd8342c);
constexpr engine::Color Orange = engine::Color::FromRgb(0xf08a24);
constexpr engine::Color Grass = engine::Color::FromRgb(0x76b852);
constexpr engine::Color Leaf = engine::Color::FromRgb(0x3f8f3a);
constexpr engine::Color Trunk = engine::Color::FromRgb(0x7a5230);
constexpr engine::Color Asphalt = engine::Color::FromRgb(0x4a4d52);
constexpr engine::Color Concrete = engine::Color::FromRgb(0xb9b4aa);
constexpr engine::Color Sand = engine::Color::FromRgb(0xe3c28a);
constexpr engine::Color Rock = engine::Color::FromRgb(0xa4724a);
constexpr engine::Color Snow = engine::Color::FromRgb(0xeef4f8);
/// The coin's inner face; its rim is Gold.
constexpr engine::Color CoinFace = engine::Color::FromRgb(0xffe27a);

/// What a passenger wears.
struct Outfit {
  engine::Color shirt;
  engine::Color trousers;
  engine::Color hat;
};
/// The four kinds of waiting passenger, the gold passenger and the king passenger.
constexpr Outfit PassengerOutfits[] = {
    {engine::Color::FromRgb(0xe53935), engine::Color::FromRgb(0x283593), engine::Color::FromRgb(0x3e2723)},
    {engine::Color::FromRgb(0x43a047), engine::Color::FromRgb(0x5d4037), engine::Color::FromRgb(0xfdd835)},
    {engine::Color::FromRgb(0x8e24aa), engine::Color::FromRgb(0x212121), engine::Color::FromRgb(0xec407a)},
    {engine::Color::FromRgb(0x039be5), engine::Color::FromRgb(0x455a64), engine::Color::FromRgb(0xff7043)},
};
constexpr Outfit GoldPassengerOutfit{Gold, engine::Color::FromRgb(0xb8860b), engine::Color::FromRgb(0xfff176)};
constexpr Outfit KingPassengerOutfit{engine::Color::FromRgb(0x6a1b9a), engine::Color::FromRgb(0x311b92), Gold};

/// The band round obstacles and oncoming traffic with high contrast on: a bright aqua that
/// nothing a player picks up wears, and that stays clear of the passengers' and the coins'
/// colours for the colour-blind as well.
constexpr engine::Color HazardOutline = engine::Color::FromRgb(0x00ffdd);
}  // namespace palette

}  // namespace content::run
