#include "platform/ui/button.h"

namespace eng {

void Button::invoke() {
  // A handler may add handlers or destroy the button: run a copy.
  const auto handlers = handlers_;
  for (const auto& h : handlers) h();
}

void Button::onPointerClick(const PointerEvent&) {
  if (isInteractable()) invoke();
}

}  // namespace eng
