#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class LanguageSelection;

namespace content {

/// The language page: one button per language of the table, each named in its own tongue, and
/// a close button; hidden. Built under parent (a full-screen element of the 1280 x 720 canvas)
/// for every scene that offers the choice; selection, when given, receives its controller.
engine::GameObject* BuildLanguagePage(engine::Transform* parent, LanguageSelection** selection = nullptr);

}  // namespace content
