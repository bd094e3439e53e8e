/*
 * Runs the scene and user interface renderers in order and passes new mesh renderers to the scene.
 * Once ReleaseGl has dropped both, drawing and tracking do nothing and ready() is false.
 */
#include "backends/desktop/RenderSystem.h"

#include "backends/desktop/SceneRenderer.h"
#include "backends/desktop/UiRenderer.h"
#include "platform/graphics/MeshRenderer.h"

namespace desktop {

RenderSystem::RenderSystem(engine::Engine& engine)
    : scene_(std::make_unique<SceneRenderer>(engine)), ui_(std::make_unique<UiRenderer>()) {}

// Defined here because unique_ptr needs the complete renderer types to delete them.
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetViewport(int width, int height) {
  width_ = width;
  height_ = height;
}

bool RenderSystem::ready() const { return scene_ && ui_ && scene_->ready() && ui_->ready(); }

void RenderSystem::ReleaseGl() {
  scene_.reset();
  ui_.reset();
}

void RenderSystem::Render() {
  if (!scene_ || !ui_) return;
  // The scene goes first because its Draw clears the window.
  scene_->Draw(width_, height_);
  ui_->Draw(width_, height_);
}

void RenderSystem::OnComponentAdded(engine::Component& component) {
  auto* mesh = dynamic_cast<engine::MeshRenderer*>(&component);
  if (mesh && scene_) scene_->Track(*mesh);
}

}  // namespace desktop
