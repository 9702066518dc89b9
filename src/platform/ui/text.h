#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One line of text in the game's font, placed in its rectangle by its alignment. Font size is in
// canvas units. Text labels take no pointer events unless told to.
class Text : public Graphic {
 public:
  Text();
  explicit Text(std::string_view text, int fontSize = 36);

  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  int fontSize() const { return fontSize_; }
  void setFontSize(int size);
  TextAnchor alignment = TextAnchor::MiddleCenter;

  void drawGraphic(DrawContext& context, const Rect& screenRect) override;
  // Where the last draw put the line, in screen pixels (origin lower-left).
  Rect lastLineRect() const { return lastLine_; }

 private:
  std::string text_;
  int fontSize_ = 36;
  uint32_t version_ = 1;
  Rect lastLine_;
};

}  // namespace eng
