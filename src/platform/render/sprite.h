#pragma once
#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace eng {

// A picture from an SVG art file. The file is read once; the presentation backend rasterises it
// at the pixel size each draw needs, so art stays crisp at any screen size. Sprites live for the
// process and are shared by every renderer that shows them.
class Sprite {
 public:
  // Loads (or returns the already loaded) art file, a path relative to the art root
  // ("art/cat.svg"). pixelsPerUnit maps the SVG's own size to world units. A missing or bad
  // file is logged and gives a sprite that draws a magenta placeholder.
  static const Sprite* load(std::string_view file, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});
  // A sprite from SVG text held in memory (tests, generated art).
  static const Sprite* fromSvg(std::string_view name, std::string svg, float pixelsPerUnit = 100,
                               Vec2 pivot = {0.5f, 0.5f});
  // Folder that art paths are relative to. Defaults to $STRETCHPAW_ASSETS or the source tree's
  // assets folder.
  static void setRoot(std::string root);
  static const std::string& root();

  int id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::string& svg() const { return svg_; }
  // False when the file was missing or its SVG could not be understood.
  bool valid() const { return valid_; }
  // The SVG's own size in its pixels, and the size in world units.
  Vec2 nativeSize() const { return nativeSize_; }
  Vec2 size() const { return size_; }
  // Pivot as a fraction of the size from the lower-left corner.
  Vec2 pivot() const { return pivot_; }

 private:
  static const Sprite* make(std::string name, std::string svg, bool readOk, float pixelsPerUnit, Vec2 pivot);
  int id_ = 0;
  std::string name_;
  std::string svg_;
  bool valid_ = false;
  Vec2 nativeSize_{1, 1};
  Vec2 size_{0.01f, 0.01f};
  Vec2 pivot_{0.5f, 0.5f};
};

// Reads the width and height of an SVG document from its root element (width/height attributes,
// or the viewBox). False when the text holds no <svg> element with a usable size.
bool readSvgSize(std::string_view svg, Vec2& size);

}  // namespace eng
