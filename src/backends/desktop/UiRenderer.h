#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "backends/desktop/Gl.h"
#include "backends/desktop/GlShader.h"
#include "backends/desktop/SpriteCache.h"
#include "backends/desktop/TextCache.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

namespace engine {
class Canvas;
class Dropdown;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace desktop {

/// Draws the user interface over the 3D view: every active canvas in drawing order, images
/// as quads (solid, rounded, pictures, horizontal and radial fill, tinted by their control's
/// state), texts, clipped scroll views and open drop-down lists. Needs a current GL context.
class UiRenderer {
 public:
  UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer();

  bool ready() const { return shader_.valid(); }
  void Draw(int width, int height);

 private:
  using Corners = std::array<engine::Vector3, 4>;
  struct Quad {
    Corners corners;  // bottom left, top left, top right, bottom right, in pixels
    engine::Color color;
    GLuint texture = 0;
    float radius = 0.0f;  // pixels
    int fillMode = 0;     // 0 none, 1 horizontal, 2 radial
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool clockwise = true;
  };

  void DrawTree(engine::GameObject& object, std::optional<engine::Rect> clip);
  void DrawImage(const engine::Image& image, const Corners& corners, float pixelsPerUnit);
  void DrawText(const std::string& text, const Corners& corners, float fontPixels, engine::Color color, bool bold,
                bool wrap, int alignment);
  void DrawDropdownList(const engine::Dropdown& dropdown, float pixelsPerUnit);
  void DrawQuad(const Quad& quad);
  void SetClip(std::optional<engine::Rect> clip);

  GlShader shader_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint white_ = 0;
  SpriteCache sprites_;
  TextCache texts_;
  std::vector<const engine::Dropdown*> openLists_;
  struct Uniforms {
    GLint screen, color, texture, rectSize, radius, fillMode, fillAmount, fillStart, fillClockwise;
  } u_{};
};

}  // namespace desktop
