#include "backends/gles/RenderSystem.h"

#include "backends/gles/MultisampleTarget.h"
#include "backends/gles/PictureReader.h"
#include "backends/gles/SceneRenderer.h"
#include "backends/gles/TextRasterizer.h"
#include "backends/gles/UiRenderer.h"

namespace gles {

RenderSystem::RenderSystem(std::unique_ptr<PictureReader> pictures, std::unique_ptr<TextRasterizer> texts)
    : pictures_(std::move(pictures)),
      texts_(std::move(texts)),
      scene_(std::make_unique<SceneRenderer>()),
      ui_(std::make_unique<UiRenderer>(*pictures_, *texts_)),
      multisample_(std::make_unique<MultisampleTarget>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetViewport(int width, int height) {
  width_ = width;
  height_ = height;
}

bool RenderSystem::ready() const { return scene_ && ui_ && scene_->ready() && ui_->ready(); }

void RenderSystem::ReleaseGl() {
  scene_.reset();
  ui_.reset();
  multisample_.reset();
}

void RenderSystem::Render() {
  if (!scene_ || !ui_) return;
  // The first frame goes straight to the window: making the multisampled buffers and the
  // driver's first resolve would hold back the first picture by longer than it is shown.
  const bool multisampled = framesDrawn_++ > 0 && multisample_->Begin(width_, height_, samples_);
  drawCalls_ = scene_->Draw(width_, height_);
  drawCalls_ += ui_->Draw(width_, height_, focusRing_);
  if (multisampled) multisample_->Resolve();
}

}  // namespace gles
