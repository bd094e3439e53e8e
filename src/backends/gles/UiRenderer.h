#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/gles/Gl.h"
#include "backends/gles/GlShader.h"
#include "backends/gles/SpriteCache.h"
#include "backends/gles/TextCache.h"
#include "backends/gles/UiQuadBatch.h"
#include "platform/math/Color.h"
#include "platform/ui/Rect.h"

namespace engine {
class Dropdown;
class GameObject;
class Image;
}  // namespace engine

namespace gles {

/// Draws the user interface over the 3D view: every active canvas in drawing order, images
/// as quads (solid, rounded, pictures, horizontal and radial fill, tinted by their control's
/// state), texts, clipped scroll views and open drop-down lists. The frame's quads go to the
/// GPU in one upload and are drawn in as few calls as their pictures and clips allow. Needs a
/// current GL context for its whole life.
class UiRenderer {
 public:
  UiRenderer(PictureReader& pictures, TextRasterizer& texts);
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer();

  bool ready() const { return shader_.valid(); }
  /// The canvases, and over them the game controller's focus ring when there is one; returns
  /// the number of draw calls made.
  int Draw(int width, int height, const std::optional<engine::Rect>& focusRing = std::nullopt);

 private:
  using Corners = std::array<engine::Vector3, 4>;

  void DrawTree(engine::GameObject& object, std::optional<engine::Rect> clip);
  void DrawImage(const engine::Image& image, const Corners& corners, float pixelsPerUnit);
  /// sizeScale: the player's text size; the text is drawn that much larger where it still fits.
  void DrawText(const std::string& text, const Corners& corners, float fontPixels, engine::Color color, bool bold,
                bool wrap, int alignment, float sizeScale = 1.0f);
  void DrawFocusRing(const engine::Rect& around);
  void DrawDropdownList(const engine::Dropdown& dropdown, float pixelsPerUnit);
  void SetClip(std::optional<engine::Rect> clip);
  int Flush(int width, int height);
  void EnsureIndices(std::uint32_t quads);

  GlShader shader_;
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::uint32_t indexedQuads_ = 0;
  GLuint white_ = 0;
  SpriteCache sprites_;
  TextCache texts_;
  UiQuadBatch batch_;
  UiClip clip_;
  std::vector<const engine::Dropdown*> openLists_;
  GLint screenUniform_ = -1;
  GLint textureUniform_ = -1;
};

}  // namespace gles
