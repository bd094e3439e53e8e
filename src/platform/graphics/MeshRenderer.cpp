#include "platform/graphics/MeshRenderer.h"

#include <vector>

namespace engine {
namespace {

std::vector<MeshRenderer*>& ActiveRenderers() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}

}  // namespace

std::span<MeshRenderer* const> MeshRenderer::Active() { return ActiveRenderers(); }

void MeshRenderer::OnEnable() {
  auto& renderers = ActiveRenderers();
  activeIndex_ = renderers.size();
  renderers.push_back(this);
}

void MeshRenderer::OnDisable() {
  // The last renderer takes the leaver's place, so that a run hiding thousands of pooled
  // pieces never walks the list.
  auto& renderers = ActiveRenderers();
  if (activeIndex_ >= renderers.size()) return;
  MeshRenderer* last = renderers.back();
  renderers[activeIndex_] = last;
  last->activeIndex_ = activeIndex_;
  renderers.pop_back();
  activeIndex_ = kNotListed;
}

}  // namespace engine
