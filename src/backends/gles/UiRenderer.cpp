/*
 * Collects the canvases of a frame into one batch of quads and sends it to GL. Draw walks each
 * canvas with DrawTree, which hands the clip down the tree and adds images and texts to batch_
 * under the current clip_. Open drop-down lists are only noted in openLists_ on the way and added
 * after their tree, so that they cover it. GL draws nothing until Flush, and the caches end their
 * frame after that, because the batch holds texture ids only. Corners run bottom left, top left,
 * top right, bottom right.
 */
#include "backends/gles/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace gles {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector3;

// Pixels count from the bottom left: on a screen 800 wide, x 0, 400 and 800 become -1, 0 and 1.
// The flat outputs are the same at all four vertices of a quad.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aShape;  // width, height, corner radius in pixels
layout(location = 4) in vec4 aFill;   // mode, amount, start, clockwise
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;
flat out vec3 vShape;
flat out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vFill = aFill;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rounded corners use the distance to the outline in pixels, negative inside, so 0.5 - distance
// fades the edge over one pixel. A radial fill measures how far a pixel's angle lies from
// fillStart in the fill's direction: with start pi/2, clockwise and amount 0.25, the quarter from
// top to right stays. A full amount skips that test, so rounding at the seam cannot cut pixels.
// Angles use the 0 to 1 coordinates, so the diagonal of a wide quad still counts as 45 degrees.
constexpr const char* kFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vShape;
flat in vec4 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
  // Pictures are stored top row first.
  vec4 color = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  vec2 rectSize = vShape.xy;
  float radius = vShape.z;
  if (radius > 0.0) {
    vec2 halfSize = rectSize * 0.5;
    vec2 q = abs(vUv * rectSize - halfSize) - (halfSize - vec2(radius));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    color.a *= clamp(0.5 - distance, 0.0, 1.0);
  }
  float fillMode = vFill.x, fillAmount = vFill.y, fillStart = vFill.z;
  if (fillMode > 0.5 && fillMode < 1.5) {
    // fillStart 0: filled from the left edge; 1: from the right edge.
    float along = fillStart < 0.5 ? vUv.x : 1.0 - vUv.x;
    if (along > fillAmount) discard;
  } else if (fillMode > 1.5) {
    vec2 d = vUv - 0.5;
    float angle = atan(d.y, d.x);
    float swept = vFill.w > 0.5 ? fillStart - angle : angle - fillStart;
    swept = mod(swept + 2.0 * TAU, TAU);
    if (fillAmount < 1.0 && swept > fillAmount * TAU) discard;
  }
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The upright box around the corners, which for a turned element is larger than the element.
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

// Rectangles that do not meet give size 0, not a negative one: 0 to 100 and 150 to 200 give width
// 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

std::array<Vector3, 4> RectCorners(const Rect& r) {
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.y, 0}};
}

// Pixels per canvas unit of an element, tweens of its scale included.
float PixelsPerUnit(const engine::RectTransform& rt, const std::array<Vector3, 4>& corners) {
  // A local width of 100 whose bottom edge measures 250 pixels gives 2.5. The later cases avoid
  // dividing by 0.
  const Rect local = rt.rect();
  if (local.width > 0.0f) return Length(corners[3] - corners[0]) / local.width;
  if (local.height > 0.0f) return Length(corners[1] - corners[0]) / local.height;
  return 1.0f;
}


// Where a radial fill starts, in radians counter-clockwise from the right.
float RadialStart(engine::Image::FillOrigin origin) {
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (origin) {
    case engine::Image::FillOrigin::Right: return 0.0f;
    case engine::Image::FillOrigin::Top: return kPi / 2;
    case engine::Image::FillOrigin::Left: return kPi;
    case engine::Image::FillOrigin::Bottom: return -kPi / 2;
  }
  return 0.0f;
}

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// When the shader does not build, the GL ids stay 0, ready() is false and Draw adds nothing.
UiRenderer::UiRenderer(PictureReader& pictures, TextRasterizer& texts) : sprites_(pictures), texts_(texts) {
  if (!shader_.Build("ui", kVertex, kFragment)) return;
  screenUniform_ = shader_.Uniform("uScreen");
  textureUniform_ = shader_.Uniform("uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // The vertex array records the index buffer binding and the attributes below, so binding vao_ in
  // Flush brings both back.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // 15 floats, 60 bytes: position at 0, uv at 8, colour at 16, shape at 32, fill at 44. Locations
  // and sizes must match the inputs of kVertex.
  constexpr GLsizei kStride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(UiVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(UiVertex, width)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(UiVertex, fill)));
  glBindVertexArray(0);
  // Solid quads sample a single white texel, so one shader serves pictures and colours.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiRenderer::~UiRenderer() {
  if (white_) glDeleteTextures(1, &white_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The focus ring is added last, so it covers every canvas. Without a usable shader or screen size
// the result is 0, but the caches still end their frame.
int UiRenderer::Draw(int width, int height, const std::optional<Rect>& focusRing) {
  int calls = 0;
  if (ready() && width > 0 && height > 0) {
    batch_.Clear();
    for (engine::Canvas* canvas : engine::Canvas::DrawOrder()) {
      canvas->UpdateLayout();
      openLists_.clear();
      DrawTree(canvas->gameObject(), std::nullopt);
      // The tree leaves clip_ as its last element set it, and a list must not be cut off by a
      // scroll view.
      SetClip(std::nullopt);
      for (const engine::Dropdown* list : openLists_) {
        // DrawTree only notes drop-downs that have a RectTransform, so rt is not null here.
        const auto* rt = list->GetComponent<engine::RectTransform>();
        DrawDropdownList(*list, PixelsPerUnit(*rt, rt->GetWorldCorners()));
      }
    }
    SetClip(std::nullopt);
    if (focusRing) DrawFocusRing(*focusRing);
    calls = Flush(width, height);
  }
  // Comes after Flush, because the text textures named in the batch are valid only to the end of
  // the frame.
  texts_.EndFrame();
  sprites_.EndFrame();
  return calls;
}

// The index buffer is reached through the bound vertex array, so the caller must bind vao_ first.
// The indices depend only on the number of quads and stay usable until a frame needs more.
void UiRenderer::EnsureIndices(std::uint32_t quads) {
  if (quads <= indexedQuads_) return;
  // Room for twice as many, so that a growing page does not rebuild them every frame.
  indexedQuads_ = std::max(quads, indexedQuads_ * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(static_cast<std::size_t>(indexedQuads_) * 6);
  for (std::uint32_t q = 0; q < indexedQuads_; ++q) {
    const std::uint32_t v = q * 4;  // bottom left, top left, bottom right, top right
    // Two triangles that share the edge from top left to bottom right: quad 1 owns vertices 4 to 7
    // and gets 4, 5, 6, 6, 5, 7.
    indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
}

// Uploads the vertices once and issues the draws in batch order. With the depth test off, that
// order alone decides what lies on top.
int UiRenderer::Flush(int width, int height) {
  if (batch_.draws().empty()) return 0;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(textureUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  EnsureIndices(batch_.quadCount());
  const auto& vertices = batch_.vertices();
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
               GL_STREAM_DRAW);
  int calls = 0;
  for (const UiDraw& draw : batch_.draws()) {
    // glScissor also counts from the bottom left, so the clip needs no conversion. An unclipped
    // draw must switch the test off, or the previous clip would still apply.
    if (draw.clip.on) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(draw.clip.x, draw.clip.y, draw.clip.width, draw.clip.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, draw.texture ? draw.texture : white_);
    // Six indices a quad: a draw that starts at quad 10 begins at index 60, byte 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.quadCount * 6), GL_UNSIGNED_INT,
                   Offset(static_cast<std::size_t>(draw.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++calls;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  return calls;
}

// No rectangle turns the clip off, while one of size 0 keeps it on and hides everything.
void UiRenderer::SetClip(std::optional<Rect> clip) {
  if (!clip) {
    clip_ = {};
    return;
  }
  // Rounds outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21,
  // width 11.
  const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
  const int x1 = static_cast<int>(std::ceil(clip->xMax())), y1 = static_cast<int>(std::ceil(clip->yMax()));
  clip_ = {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Adds an element before its children, so they cover it. An inactive object ends its branch; one
// without a RectTransform draws nothing itself, but its children are still visited.
void UiRenderer::DrawTree(engine::GameObject& object, std::optional<Rect> clip) {
  if (!object.activeInHierarchy()) return;
  const auto* rt = object.GetComponent<engine::RectTransform>();
  if (rt) {
    const auto corners = rt->GetWorldCorners();
    const float ppu = PixelsPerUnit(*rt, corners);
    SetClip(clip);
    if (const auto* image = object.GetComponent<engine::Image>(); image && image->enabled()) {
      DrawImage(*image, corners, ppu);
    }
    if (const auto* dropdown = object.GetComponent<engine::Dropdown>(); dropdown && dropdown->enabled()) {
      // Caption in the closed control, a little in from its left edge.
      const float inset = 12.0f * ppu;
      Corners inner = corners;
      inner[0].x += inset;
      inner[1].x += inset;
      // The control's own Text only lends size, colour and weight to the caption; the else below
      // keeps its string from being drawn too.
      const auto* label = object.GetComponent<engine::Text>();
      DrawText(dropdown->captionText(), inner, (label ? label->fontSize() : 26.0f) * ppu,
               label ? label->color() : Color{0.1f, 0.1f, 0.12f, 1.0f}, label && label->bold(), false,
               static_cast<int>(engine::Text::Alignment::MiddleLeft), engine::Text::sizeScale());
      if (dropdown->expanded()) openLists_.push_back(dropdown);
    } else if (const auto* text = object.GetComponent<engine::Text>(); text && text->enabled()) {
      DrawText(text->text(), corners, text->fontSize() * ppu, text->color(), text->bold(), text->wrap(),
               static_cast<int>(text->alignment()), engine::Text::sizeScale());
    }
  }
  const auto* scroll = object.GetComponent<engine::ScrollView>();
  for (engine::Transform* child : std::vector<engine::Transform*>(object.transform().children())) {
    std::optional<Rect> childClip = clip;
    // Only the scroll view's content is clipped; its other children keep the inherited clip.
    // Nested viewports intersect, so an inner one cannot show anything outside the outer one.
    if (scroll && rt && scroll->enabled() && scroll->content() && &scroll->content()->gameObject() == &child->gameObject()) {
      const Rect viewport = Bounds(rt->GetWorldCorners());
      childClip = clip ? Intersect(*clip, viewport) : viewport;
    }
    DrawTree(child->gameObject(), childClip);
  }
}

void UiRenderer::DrawImage(const engine::Image& image, const Corners& corners, float pixelsPerUnit) {
  UiQuad quad;
  quad.corners = corners;
  quad.color = image.color();
  // Tinted before the alpha test, so a control whose tint is fully transparent adds no quad.
  if (const auto* control = image.GetComponent<engine::Selectable>(); control && control->enabled()) {
    quad.color = Multiply(quad.color, control->tint());
  }
  if (quad.color.a <= 0.0f) return;
  if (!image.sprite().empty()) {
    const GlTexture& texture = sprites_.Get(image.sprite(), image.spriteVersion());
    quad.texture = texture.id();
    if (texture && image.preserveAspect() && texture.height() > 0) {
      // Shrink the quad about its centre to the picture's proportions.
      const Vector3 ex = corners[3] - corners[0], ey = corners[1] - corners[0];
      const float w = Length(ex), h = Length(ey);
      const float aspect = static_cast<float>(texture.width()) / static_cast<float>(texture.height());
      // A 200 by 100 picture in a 300 by 100 quad compares 3 with 2, so sx is 2 * 100 / 300 and
      // the quad becomes 200 by 100. In a 100 by 100 quad sy is 0.5: 100 by 50.
      const float sx = w / h > aspect ? aspect * h / w : 1.0f;
      const float sy = w / h > aspect ? 1.0f : (w / aspect) / h;
      const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
      const Vector3 hx = ex * (0.5f * sx), hy = ey * (0.5f * sy);
      quad.corners = {centre - hx - hy, centre - hx + hy, centre + hx + hy, centre + hx - hy};
    }
  }
  // From canvas units to pixels; the batch then limits it to half the shorter side.
  quad.radius = image.cornerRadius() * pixelsPerUnit;
  if (image.type() == engine::Image::Type::Filled) {
    quad.fillAmount = image.fillAmount();
    if (quad.fillAmount <= 0.0f) return;
    if (image.fillMethod() == engine::Image::FillMethod::Horizontal) {
      quad.fill = UiQuad::Fill::Horizontal;
      quad.fillStart = image.fillOrigin() == engine::Image::FillOrigin::Right ? 1.0f : 0.0f;
    } else {
      quad.fill = UiQuad::Fill::Radial;
      quad.fillStart = RadialStart(image.fillOrigin());
    }
    quad.clockwise = image.fillClockwise();
  }
  batch_.Add(quad, clip_);
}

// Adds the string's texture at one texel a pixel, placed in the rectangle by alignment. The early
// returns also keep w and h above 0 for the divisions below.
void UiRenderer::DrawText(const std::string& text, const Corners& corners, float fontPixels, Color color, bool bold,
                          bool wrap, int alignment, float sizeScale) {
  if (text.empty() || color.a <= 0.0f) return;
  const Vector3 ex = corners[3] - corners[0], ey = corners[1] - corners[0];
  const float w = Length(ex), h = Length(ey);
  if (w <= 0.0f || h <= 0.0f) return;
  // Alignment counts from left to right and then down: 5 gives column 2 and row 1, so right and
  // middle.
  const int column = alignment % 3, row = alignment / 3;  // column: left, centre, right; row: upper, middle, lower
  using Align = TextRasterizer::Align;
  const Align align = column == 0 ? Align::Left : column == 1 ? Align::Center : Align::Right;
  const int wrapWidth = wrap ? static_cast<int>(w) : 0;
  // A text drawn larger for the player shrinks back until it fits its rectangle again, so that
  // larger text never spills out of a layout; so does a text whose longest word is wider than
  // its rectangle (a long wording of some language), down to half its own size.
  const int ownPixels = static_cast<int>(std::lround(fontPixels));
  const int leastPixels = std::max(1, ownPixels / 2);
  // A sizeScale below 1 counts as 1.
  int pixels = static_cast<int>(std::lround(fontPixels * std::max(sizeScale, 1.0f)));
  const GlTexture* fitted = &texts_.Get(text, pixels, bold, wrapWidth, align);
  // The tighter side sets the next size: at 40 pixels, a texture 400 wide in a width of 300 gives
  // 30. Taking at most pixels - 1 makes each try smaller. After four tries the last size is used
  // even if it still does not fit.
  for (int tries = 0; tries < 4 && pixels > leastPixels && *fitted; ++tries) {
    const float fit = std::min(w / static_cast<float>(fitted->width()), h / static_cast<float>(fitted->height()));
    if (fit >= 1.0f) break;
    pixels = std::max(leastPixels, std::min(pixels - 1, static_cast<int>(static_cast<float>(pixels) * fit)));
    fitted = &texts_.Get(text, pixels, bold, wrapWidth, align);
  }
  const GlTexture& texture = *fitted;
  if (!texture) return;
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  const float x = column == 0 ? 0.0f : column == 1 ? (w - tw) * 0.5f : w - tw;
  // y runs upwards, so an upper text 40 high in a rectangle of 100 starts at 60.
  const float y = row == 0 ? h - th : row == 1 ? (h - th) * 0.5f : 0.0f;
  // Steps of one pixel along the element's own edges, so a turned element turns its text too.
  const Vector3 ux = ex / w, uy = ey / h;
  Vector3 origin = corners[0] + ux * x + uy * y;
  if (std::fabs(ux.y) < 1e-4f) {
    // Upright text lands on whole pixels so that glyphs stay sharp.
    origin.x = std::round(origin.x);
    origin.y = std::round(origin.y);
  }
  UiQuad quad;
  quad.corners = {origin, origin + uy * th, origin + ux * tw + uy * th, origin + ux * tw};
  quad.color = color;
  quad.texture = texture.id();
  batch_.Add(quad, clip_);
}

void UiRenderer::DrawFocusRing(const Rect& around) {
  // Four bars just outside the control, light on dark so that it shows on any page.
  constexpr float kGap = 4.0f, kWidth = 5.0f, kEdge = 2.0f;
  const Rect outer{around.x - kGap - kWidth, around.y - kGap - kWidth, around.width + 2 * (kGap + kWidth),
                   around.height + 2 * (kGap + kWidth)};
  const auto bars = [&](Rect r, float w, Color color) {
    // The side bars stop short of the top and bottom ones, so the bars do not overlap.
    for (const Rect bar : {Rect{r.x, r.y, r.width, w}, Rect{r.x, r.yMax() - w, r.width, w},
                           Rect{r.x, r.y + w, w, r.height - 2 * w}, Rect{r.xMax() - w, r.y + w, w, r.height - 2 * w}}) {
      UiQuad quad;
      quad.corners = RectCorners(bar);
      quad.color = color;
      batch_.Add(quad, clip_);
    }
  };
  // Dark first, light on top: the dark bars lie 2 to 11 pixels outside the control and the light
  // ones 4 to 9, which leaves a dark edge of 2 on both sides.
  bars({outer.x - kEdge, outer.y - kEdge, outer.width + 2 * kEdge, outer.height + 2 * kEdge}, kWidth + 2 * kEdge,
       Color::FromRgb(0x101418));
  bars(outer, kWidth, Color::FromRgb(0xffe066));
}

// Draw calls this with the clip off. The rows are already in pixels, while the font size and the
// inset of 12 still need pixelsPerUnit. Plain backgrounds and text pictures alternate, so five
// options with text take ten draws.
void UiRenderer::DrawDropdownList(const engine::Dropdown& dropdown, float pixelsPerUnit) {
  const auto& options = dropdown.options();
  const auto* label = dropdown.GetComponent<engine::Text>();
  const float fontPixels = (label ? label->fontSize() : 26.0f) * pixelsPerUnit;
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    const Rect row = dropdown.OptionScreenRect(i);
    UiQuad background;
    background.corners = RectCorners(row);
    background.color = i == dropdown.value() ? Color::FromRgb(0xcfe3ff) : Color::FromRgb(0xfafafa);
    batch_.Add(background, clip_);
    Rect inner = row;
    inner.x += 12.0f * pixelsPerUnit;
    inner.width -= 12.0f * pixelsPerUnit;
    DrawText(options[static_cast<std::size_t>(i)], RectCorners(inner), fontPixels, Color::FromRgb(0x1a1a1f),
             i == dropdown.value(), false, static_cast<int>(engine::Text::Alignment::MiddleLeft), engine::Text::sizeScale());
  }
}

}  // namespace gles
