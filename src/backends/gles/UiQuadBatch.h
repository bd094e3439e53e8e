#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace gles {

/// One user-interface quad: a rectangle (turned and scaled with its element) filled with a
/// colour, a picture or both, with rounded corners and a horizontal or radial fill.
struct UiQuad {
  enum class Fill { None = 0, Horizontal = 1, Radial = 2 };

  /// Bottom left, top left, top right, bottom right, in pixels.
  std::array<engine::Vector3, 4> corners;
  engine::Color color;
  /// The picture, 0 for the plain colour.
  std::uint32_t texture = 0;
  /// Of the corners, in pixels; no more than half the shorter side is used.
  float radius = 0.0f;
  Fill fill = Fill::None;
  float fillAmount = 1.0f;
  /// Horizontal: 0 fills from the left edge, 1 from the right. Radial: the angle (radians,
  /// counter-clockwise from the right) where the fill starts.
  float fillStart = 0.0f;
  bool clockwise = true;
};

/// Pixels outside which nothing is drawn (a scroll view's viewport).
struct UiClip {
  bool on = false;
  int x = 0, y = 0, width = 0, height = 0;

  bool operator==(const UiClip&) const = default;
};

/// Everything a vertex of the user-interface shader reads.
struct UiVertex {
  float x, y, u, v;
  float r, g, b, a;
  float width, height, radius;
  float fill, fillAmount, fillStart, clockwise;
};

/// Quads drawn with one call: consecutive ones with the same picture and clip.
struct UiDraw {
  std::uint32_t texture = 0;
  UiClip clip;
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
};

/// The frame's user interface as vertices and draws, in the order the quads were added (later
/// ones cover earlier ones), without touching GL. A quad joins the draw before it when it
/// shares its picture and clip, so a canvas of plain panels is one call.
class UiQuadBatch {
 public:
  void Clear();
  void Add(const UiQuad& quad, const UiClip& clip);

  /// Four a quad: bottom left, top left, bottom right, top right.
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiDraw>& draws() const { return draws_; }
  std::uint32_t quadCount() const { return static_cast<std::uint32_t>(vertices_.size() / 4); }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<UiDraw> draws_;
};

}  // namespace gles
