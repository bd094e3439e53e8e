#include "backends/gles/RenderSystem.h"

#include "backends/gles/PictureReader.h"
#include "backends/gles/SceneRenderer.h"
#include "backends/gles/TextRasterizer.h"
#include "backends/gles/UiRenderer.h"

namespace gles {

RenderSystem::RenderSystem(std::unique_ptr<PictureReader> pictures, std::unique_ptr<TextRasterizer> texts)
    : pictures_(std::move(pictures)),
      texts_(std::move(texts)),
      scene_(std::make_unique<SceneRenderer>()),
      ui_(std::make_unique<UiRenderer>(*pictures_, *texts_)) {}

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
  drawCalls_ = scene_->Draw(width_, height_);
  drawCalls_ += ui_->Draw(width_, height_);
}

}  // namespace gles
