/*
 * Expands each quad into four vertices and opens a new draw only when the picture or clip differs
 * from the last one, so quads must be added back to front.
 */
#include "backends/gles/UiQuadBatch.h"

#include <algorithm>
#include <cmath>

namespace gles {
namespace {

float Length(engine::Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void UiQuadBatch::Clear() {
  vertices_.clear();
  draws_.clear();
}

void UiQuadBatch::Add(const UiQuad& quad, const UiClip& clip) {
  if (draws_.empty() || draws_.back().texture != quad.texture || draws_.back().clip != clip) {
    // quadCount() does not yet include the quad being added, so it is this quad's own index.
    draws_.push_back({quad.texture, clip, quadCount(), 0});
  }
  ++draws_.back().quadCount;
  const auto& c = quad.corners;
  const float w = Length(c[3] - c[0]), h = Length(c[1] - c[0]);
  // A quad of 100 by 40 that asks for radius 30 gets 20.
  const float radius = std::min(quad.radius, std::min(w, h) * 0.5f);
  const UiVertex shared{0,
                        0,
                        0,
                        0,
                        quad.color.r,
                        quad.color.g,
                        quad.color.b,
                        quad.color.a,
                        w,
                        h,
                        radius,
                        static_cast<float>(quad.fill),
                        quad.fillAmount,
                        quad.fillStart,
                        quad.clockwise ? 1.0f : 0.0f};
  // Corners run around the rectangle, while the vertices go up the left side and then up the
  // right, as vertices() promises.
  const int order[4] = {0, 1, 3, 2};
  const float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    UiVertex v = shared;
    v.x = c[order[i]].x;
    v.y = c[order[i]].y;
    v.u = uv[i][0];
    v.v = uv[i][1];
    vertices_.push_back(v);
  }
}

}  // namespace gles
