#pragma once

namespace engine {
class Transform;
}  // namespace engine

class ExitGamePage;

namespace content::dialogs {

/// Builds the in-game exit page under canvas (the scene's 1280 x 720 canvas), hidden, drawn
/// over the canvas's earlier pages: the question, the exit-game picture and the quit and
/// cancel buttons, each named after its handler. Wakes when it returns.
ExitGamePage* BuildExitGamePage(engine::Transform* canvas);

}  // namespace content::dialogs
