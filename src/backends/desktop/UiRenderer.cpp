/*
 * Draws each canvas as a series of textured quads in screen pixels, with y growing upwards from
 * the bottom left. Draw sets up the GL state and walks a canvas's object tree; DrawTree hands
 * images and texts to DrawImage and DrawText, which work out a Quad, and DrawQuad uploads and
 * draws it at once, so the order of calls is the painting order. Open drop-down lists are gathered
 * in openLists_ during the walk and painted after it. DrawQuad relies on the shader, vertex array
 * and texture unit that Draw has bound.
 */
#include "backends/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector3;

// Maps pixels to clip space: on a screen 800 pixels wide, x = 200 becomes 200 / 800 * 2 - 1 =
// -0.5.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rounded corners come from the signed pixel distance to the outline, faded over one pixel. For a
// 100 x 40 quad with radius 10, the middle of the left edge has q = (10, -10) and distance 0, so
// half its alpha stays; the very corner has q = (10, 10) and distance 4.1, so it vanishes. Radial
// fill keeps the pixels whose angle swept from uFillStart is within the amount: from the top (pi /
// 2), clockwise, 0.25 keeps the upper right quarter. The angle is taken in texture coordinates, so
// on an oblong quad 45 degrees still points at the corner.
constexpr const char* kFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec2 uRectSize;
uniform float uRadius;
uniform int uFillMode;
uniform float uFillAmount;
uniform float uFillStart;
uniform int uFillClockwise;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
  // Pictures are stored top row first.
  vec4 color = uColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  if (uRadius > 0.0) {
    vec2 halfSize = uRectSize * 0.5;
    vec2 q = abs(vUv * uRectSize - halfSize) - (halfSize - vec2(uRadius));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
    color.a *= clamp(0.5 - distance, 0.0, 1.0);
  }
  if (uFillMode == 1) {
    // uFillStart 0: filled from the left edge; 1: from the right edge.
    float along = uFillStart < 0.5 ? vUv.x : 1.0 - vUv.x;
    if (along > uFillAmount) discard;
  } else if (uFillMode == 2) {
    vec2 d = vUv - 0.5;
    float angle = atan(d.y, d.x);
    float swept = uFillClockwise == 1 ? uFillStart - angle : angle - uFillStart;
    swept = mod(swept + 2.0 * TAU, TAU);
    if (uFillAmount < 1.0 && swept > uFillAmount * TAU) discard;
  }
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Smallest upright box around the corners; for a rotated element it is larger than the element
// itself.
Rect Bounds(const std::array<Vector3, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give a width or height of 0, never a negative one, so clipping to
// the result hides everything.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Same corner order as Quad::corners, which DrawText and DrawQuad index by position.
std::array<Vector3, 4> RectCorners(const Rect& r) {
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.y, 0}};
}

// Pixels per canvas unit of an element, tweens of its scale included.
float PixelsPerUnit(const engine::RectTransform& rt, const std::array<Vector3, 4>& corners) {
  // Compares the edge on screen with the local one: 200 units that span 300 pixels give 1.5, so a
  // font size of 26 becomes 39 pixels. The height stands in when the width is zero.
  const Rect local = rt.rect();
  if (local.width > 0.0f) return Length(corners[3] - corners[0]) / local.width;
  if (local.height > 0.0f) return Length(corners[1] - corners[0]) / local.height;
  return 1.0f;
}

}  // namespace

UiRenderer::UiRenderer() {
  // On failure the GL names stay 0 and ready() is false, which makes Draw skip all its drawing.
  if (!shader_.Build("ui", kVertex, kFragment)) return;
  // Filled by position, so this order must match the fields of Uniforms.
  u_ = {shader_.Uniform("uScreen"),   shader_.Uniform("uColor"),      shader_.Uniform("uTexture"),
        shader_.Uniform("uRectSize"), shader_.Uniform("uRadius"),     shader_.Uniform("uFillMode"),
        shader_.Uniform("uFillAmount"), shader_.Uniform("uFillStart"), shader_.Uniform("uFillClockwise")};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Room for one quad: four vertices of x, y, u, v. DrawQuad overwrites it for each quad.
  glBufferData(GL_ARRAY_BUFFER, sizeof(float) * 16, nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, reinterpret_cast<const void*>(sizeof(float) * 2));
  glBindVertexArray(0);
  // Solid quads sample a single white texel, so one shader serves pictures and colours.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with this single level the texture would be
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiRenderer::~UiRenderer() {
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Draw(int width, int height) {
  if (ready() && width > 0 && height > 0) {
    // The interface is layered by drawing order alone. Depth testing is still off when Draw
    // returns, whereas blending is switched off again.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    glUniform2f(u_.screen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(u_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (engine::Canvas* canvas : engine::Canvas::DrawOrder()) {
      canvas->UpdateLayout();
      // Emptied per canvas, so a canvas's open lists cover its own elements but lie beneath the
      // canvases drawn after it.
      openLists_.clear();
      DrawTree(canvas->gameObject(), std::nullopt);
      // The walk leaves the scissor of the last element it drew; lists must be free to reach
      // beyond the scroll view that holds their control.
      SetClip(std::nullopt);
      for (const engine::Dropdown* list : openLists_) {
        // Needs no null check: DrawTree adds a list only for an object that has a RectTransform.
        const auto corners = list->GetComponent<engine::RectTransform>()->GetWorldCorners();
        DrawDropdownList(*list, PixelsPerUnit(*list->GetComponent<engine::RectTransform>(), corners));
      }
    }
    SetClip(std::nullopt);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
  }
  // Runs even when nothing was drawn, so the text cache sees the end of each frame.
  texts_.EndFrame();
}

void UiRenderer::SetClip(std::optional<Rect> clip) {
  if (!clip) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // Rounds outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21, a
  // width of 11.
  const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
  const int x1 = static_cast<int>(std::ceil(clip->xMax())), y1 = static_cast<int>(std::ceil(clip->yMax()));
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Paints an object before its children, so children lie on top. An inactive object hides its whole
// subtree; one without a RectTransform draws nothing itself, but its children are still visited.
void UiRenderer::DrawTree(engine::GameObject& object, std::optional<Rect> clip) {
  if (!object.activeInHierarchy()) return;
  const auto* rt = object.GetComponent<engine::RectTransform>();
  if (rt) {
    const auto corners = rt->GetWorldCorners();
    const float ppu = PixelsPerUnit(*rt, corners);
    // Set anew for each element, because a sibling's subtree may have left another scissor behind.
    SetClip(clip);
    if (const auto* image = object.GetComponent<engine::Image>(); image && image->enabled()) {
      DrawImage(*image, corners, ppu);
    }
    if (const auto* dropdown = object.GetComponent<engine::Dropdown>(); dropdown && dropdown->enabled()) {
      // Caption in the closed control, a little in from its left edge.
      const float inset = 12.0f * ppu;
      // Only the left corners move, which narrows the box and keeps its right edge.
      Corners inner = corners;
      inner[0].x += inset;
      inner[1].x += inset;
      // The Text beside a drop-down only lends its style here; the else below keeps its own string
      // from being drawn over the caption. When the drop-down is disabled, the Text is drawn as an
      // ordinary one.
      const auto* label = object.GetComponent<engine::Text>();
      DrawText(dropdown->captionText(), inner, (label ? label->fontSize() : 26.0f) * ppu,
               label ? label->color() : Color{0.1f, 0.1f, 0.12f, 1.0f}, label && label->bold(), false,
               static_cast<int>(engine::Text::Alignment::MiddleLeft));
      if (dropdown->expanded()) openLists_.push_back(dropdown);
    } else if (const auto* text = object.GetComponent<engine::Text>(); text && text->enabled()) {
      DrawText(text->text(), corners, text->fontSize() * ppu, text->color(), text->bold(), text->wrap(),
               static_cast<int>(text->alignment()));
    }
  }
  const auto* scroll = object.GetComponent<engine::ScrollView>();
  for (engine::Transform* child : std::vector<engine::Transform*>(object.transform().children())) {
    std::optional<Rect> childClip = clip;
    // Only the scroll view's content is clipped, and only as a direct child; other children keep
    // the clip they inherited.
    if (scroll && rt && scroll->enabled() && scroll->content() && &scroll->content()->gameObject() == &child->gameObject()) {
      const Rect viewport = Bounds(rt->GetWorldCorners());
      // Nested scroll views narrow the clip further; an inner one can never show more than its
      // outer one.
      childClip = clip ? Intersect(*clip, viewport) : viewport;
    }
    DrawTree(child->gameObject(), childClip);
  }
}

void UiRenderer::DrawImage(const engine::Image& image, const Corners& corners, float pixelsPerUnit) {
  Quad quad;
  quad.corners = corners;
  quad.color = image.color();
  if (const auto* control = image.GetComponent<engine::Selectable>(); control && control->enabled()) {
    quad.color = Multiply(quad.color, control->tint());
  }
  if (quad.color.a <= 0.0f) return;
  if (!image.sprite().empty()) {
    const GlTexture& texture = sprites_.Get(image.sprite(), image.spriteVersion());
    // If the picture has no texture the id is 0, and DrawQuad falls back to a solid quad in the
    // image's colour.
    quad.texture = texture.id();
    if (texture && image.preserveAspect() && texture.height() > 0) {
      // Shrink the quad about its centre to the picture's proportions.
      const Vector3 ex = corners[3] - corners[0], ey = corners[1] - corners[0];
      const float w = Length(ex), h = Length(ey);
      const float aspect = static_cast<float>(texture.width()) / static_cast<float>(texture.height());
      // Only one axis shrinks. A square picture (aspect 1) in a 200 x 100 element gives w / h = 2,
      // so sx = 1 * 100 / 200 = 0.5 and sy = 1: a centred 100 x 100 quad.
      const float sx = w / h > aspect ? aspect * h / w : 1.0f;
      const float sy = w / h > aspect ? 1.0f : (w / aspect) / h;
      const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
      // Scaling the element's own edge vectors keeps its rotation.
      const Vector3 hx = ex * (0.5f * sx), hy = ey * (0.5f * sy);
      quad.corners = {centre - hx - hy, centre - hx + hy, centre + hx + hy, centre + hx - hy};
    }
  }
  quad.radius = image.cornerRadius() * pixelsPerUnit;
  if (image.type() == engine::Image::Type::Filled) {
    quad.fillAmount = image.fillAmount();
    if (quad.fillAmount <= 0.0f) return;
    // Every method other than Horizontal is drawn as a radial fill.
    quad.fillMode = image.fillMethod() == engine::Image::FillMethod::Horizontal ? 1 : 2;
    quad.fillOrigin = static_cast<int>(image.fillOrigin());
    quad.clockwise = image.fillClockwise();
  }
  DrawQuad(quad);
}

// Fetches the text as a texture and places it in the box at its own pixel size, without stretching
// it. Text larger than the box runs over its edges; only the current clip cuts it.
void UiRenderer::DrawText(const std::string& text, const Corners& corners, float fontPixels, Color color, bool bold,
                          bool wrap, int alignment) {
  if (text.empty() || color.a <= 0.0f) return;
  const Vector3 ex = corners[3] - corners[0], ey = corners[1] - corners[0];
  const float w = Length(ex), h = Length(ey);
  // The edge vectors are divided by these lengths further down.
  if (w <= 0.0f || h <= 0.0f) return;
  // Relies on the alignment values running row by row: 5 gives column 2 and row 1, right and
  // middle.
  const int column = alignment % 3, row = alignment / 3;  // column: left, centre, right; row: upper, middle, lower
  const auto align = column == 0 ? TextCache::Align::Left : column == 1 ? TextCache::Align::Center : TextCache::Align::Right;
  const int pixels = static_cast<int>(std::lround(fontPixels));
  const GlTexture& texture = texts_.Get(text, pixels, bold, wrap ? static_cast<int>(w) : 0, align);
  if (!texture) return;
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  // Offsets from the bottom left corner, so upper text starts at h - th. In a box 200 wide, a text
  // 80 wide starts at 0, 60 or 120; a negative offset means it sticks out on the left.
  const float x = column == 0 ? 0.0f : column == 1 ? (w - tw) * 0.5f : w - tw;
  const float y = row == 0 ? h - th : row == 1 ? (h - th) * 0.5f : 0.0f;
  const Vector3 ux = ex / w, uy = ey / h;
  Vector3 origin = corners[0] + ux * x + uy * y;
  // Tests for a level baseline; rotated text keeps its exact position.
  if (std::fabs(ux.y) < 1e-4f) {
    // Upright text lands on whole pixels so that glyphs stay sharp.
    origin.x = std::round(origin.x);
    origin.y = std::round(origin.y);
  }
  Quad quad;
  quad.corners = {origin, origin + uy * th, origin + ux * tw + uy * th, origin + ux * tw};
  quad.color = color;
  quad.texture = texture.id();
  DrawQuad(quad);
}

void UiRenderer::DrawDropdownList(const engine::Dropdown& dropdown, float pixelsPerUnit) {
  const auto& options = dropdown.options();
  const auto* label = dropdown.GetComponent<engine::Text>();
  const float fontPixels = (label ? label->fontSize() : 26.0f) * pixelsPerUnit;
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    // Already in screen pixels, so only the inset and the font size are scaled here.
    const Rect row = dropdown.OptionScreenRect(i);
    Quad background;
    background.corners = RectCorners(row);
    // The chosen option stands out by its background and by bold text; a value outside the list
    // marks no row.
    background.color = i == dropdown.value() ? Color::FromRgb(0xcfe3ff) : Color::FromRgb(0xfafafa);
    DrawQuad(background);
    Rect inner = row;
    inner.x += 12.0f * pixelsPerUnit;
    inner.width -= 12.0f * pixelsPerUnit;
    DrawText(options[static_cast<std::size_t>(i)], RectCorners(inner), fontPixels, Color::FromRgb(0x1a1a1f),
             i == dropdown.value(), false, static_cast<int>(engine::Text::Alignment::MiddleLeft));
  }
}

void UiRenderer::DrawQuad(const Quad& quad) {
  const Corners& c = quad.corners;
  // The last two corners are swapped because a triangle strip needs bottom left, top left, bottom
  // right, top right; in outline order the two triangles would overlap and leave a gap.
  const float vertices[16] = {c[0].x, c[0].y, 0, 0, c[1].x, c[1].y, 0, 1, c[3].x, c[3].y, 1, 0, c[2].x, c[2].y, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
  glBindTexture(GL_TEXTURE_2D, quad.texture ? quad.texture : white_);
  // Every per-quad uniform is written each time, so nothing carries over from the quad before.
  glUniform4f(u_.color, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
  const float w = Length(c[3] - c[0]), h = Length(c[1] - c[0]);
  glUniform2f(u_.rectSize, w, h);
  // Half the shorter side is the most a corner can take: radius 30 on a 100 x 40 quad becomes 20,
  // which gives round ends.
  glUniform1f(u_.radius, std::min(quad.radius, std::min(w, h) * 0.5f));
  glUniform1i(u_.fillMode, quad.fillMode);
  glUniform1f(u_.fillAmount, quad.fillAmount);
  // The meaning depends on the mode: a side (0 or 1) for horizontal fill, an angle in radians,
  // counter-clockwise from the right, for radial fill.
  float start = 0.0f;
  if (quad.fillMode == 1) {
    start = quad.fillOrigin == static_cast<int>(engine::Image::FillOrigin::Right) ? 1.0f : 0.0f;
  } else if (quad.fillMode == 2) {
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (static_cast<engine::Image::FillOrigin>(quad.fillOrigin)) {
      case engine::Image::FillOrigin::Right: start = 0.0f; break;
      case engine::Image::FillOrigin::Top: start = kPi / 2; break;
      case engine::Image::FillOrigin::Left: start = kPi; break;
      case engine::Image::FillOrigin::Bottom: start = -kPi / 2; break;
    }
  }
  glUniform1f(u_.fillStart, start);
  glUniform1i(u_.fillClockwise, quad.clockwise ? 1 : 0);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace desktop
