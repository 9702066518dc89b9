#pragma once
#include <string>

#include "platform/render/draw_backend.h"

namespace eng {

// The backend of --headless runs: no window, nothing drawn. The screen keeps a fixed size (turned
// on its side for portrait scenes), so camera conversion and visibility work as on a display.
class HeadlessBackend : public DrawBackend {
 public:
  HeadlessBackend(int width = 1280, int height = 720);
  bool draws() const override { return false; }
  void begin(Color) override {}
  void end() override;
  void setClip(const ClipRect*) override {}
  void drawSprite(const Sprite&, const PixelRect&, float, Vec2, bool, bool, Color) override {}
  void fillRect(const PixelRect&, Color) override {}
  void drawTriangles(const DrawVertex*, int) override {}
  // An estimate from the character count, so text layout still has sizes to work with.
  Vec2 textSize(uint64_t key, std::string_view utf8, int pixelSize) override;
  Vec2 measureText(std::string_view utf8, int pixelSize) override { return textSize(0, utf8, pixelSize); }
  void drawText(uint64_t, std::string_view, int, float, float, Color) override {}
  void requestCapture(std::string path) override { pendingCapture_ = std::move(path); }
  void applyOrientation(bool portrait) override;

 private:
  std::string pendingCapture_;
};

}  // namespace eng
