#include "platform/ui/text.h"

#include <cmath>

#include "platform/engine/object.h"
#include "platform/render/draw_backend.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

namespace eng {

Text::Text() { raycastTarget = false; }
Text::Text(std::string_view text, int fontSize) : text_(text), fontSize_(fontSize) { raycastTarget = false; }

void Text::setText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  ++version_;
}

void Text::setFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  ++version_;
}

void Text::drawGraphic(DrawContext& context, const Rect& r) {
  if (text_.empty()) return;
  const RectTransform* rt = rectTransform();
  const float scale = rt ? rt->scaleFactor() : 1.0f;
  const int px = static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale));
  if (px < 1) return;
  // The cache key names this label, its text version and its pixel size.
  const uint64_t key = (static_cast<uint64_t>(slot()) << 32) ^ (static_cast<uint64_t>(version_) << 12) ^
                       static_cast<uint64_t>(px);
  const Vec2 size = context.backend.textSize(key, text_, px);
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - size.x) / 2 : r.x + r.width - size.x;
  const float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + size.y) / 2 : r.y + size.y;
  lastLine_ = {x, top - size.y, size.x, size.y};
  const Color c = shownColor();
  if (c.a <= 0) return;
  context.backend.drawText(key, text_, px, std::round(x), std::round(static_cast<float>(Screen::height()) - top), c);
}

}  // namespace eng
