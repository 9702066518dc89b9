#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace eng {

class Sprite;

// A rectangle in target pixels: origin at the top-left corner, y growing downwards.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// A clip rectangle in whole target pixels.
struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct DrawVertex {
  float x = 0, y = 0;  // target pixels
  Color color;
};

enum class TextAlign { Left, Center, Right };

// Where the drawing of a frame goes. The SDL backend draws into a window or an offscreen
// picture; the headless backend draws nothing. Every call is made between begin() and end().
class DrawBackend {
 public:
  virtual ~DrawBackend() = default;

  // False for a backend that draws nothing (the engine then skips sorting and drawing).
  virtual bool draws() const = 0;
  virtual void begin(Color clear) = 0;
  virtual void end() = 0;
  // Limits drawing to a rectangle; null lifts the limit.
  virtual void setClip(const ClipRect* clip) = 0;
  // Draws a sprite stretched over dst, turned clockwise by angle degrees about `center` (pixels
  // from dst's top-left), mirrored as asked and multiplied by colour.
  virtual void drawSprite(const Sprite& sprite, const PixelRect& dst, float angle, Vec2 center,
                          bool flipX, bool flipY, Color color) = 0;
  virtual void fillRect(const PixelRect& dst, Color color) = 0;
  virtual void drawTriangles(const DrawVertex* vertices, int count) = 0;
  // Text, cached by `key` (a caller-chosen number that changes whenever the text or size does).
  // textSize gives the pixel size of the rendered line.
  virtual Vec2 textSize(uint64_t key, std::string_view utf8, int pixelSize) = 0;
  // The pixel size the line would take, without rendering or caching it (for line breaking).
  virtual Vec2 measureText(std::string_view utf8, int pixelSize) = 0;
  virtual void drawText(uint64_t key, std::string_view utf8, int pixelSize, float x, float y, Color color) = 0;
  // Writes the finished frame to a PNG file at the next end(); false when it cannot.
  virtual void requestCapture(std::string path) = 0;
  // Reshapes the output for a portrait or landscape orientation (a window turns on its side).
  virtual void applyOrientation(bool portrait) = 0;
};

}  // namespace eng
