#pragma once
#include <functional>

#include "platform/engine/component.h"

namespace eng {

// Marks an interface panel that the back key (Esc) closes. The topmost open panel closes first;
// with none open, the back key asks whether to quit. Closing runs `onClose` when set (the
// screen's own close operation), else deactivates the panel's object.
class Panel : public Component {
 public:
  std::function<void()> onClose;
  // Open: active in the hierarchy and on a canvas that is drawing.
  bool isOpen() const;
  void close();
};

}  // namespace eng
