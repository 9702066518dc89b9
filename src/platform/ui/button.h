#pragma once
#include <functional>
#include <vector>

#include "platform/ui/selectable.h"

namespace eng {

// A control that runs its click handlers when pressed and lifted over it, while interactable.
class Button : public Selectable, public PointerClickHandler {
 public:
  using Handler = std::function<void()>;
  void addListener(Handler handler) { handlers_.push_back(std::move(handler)); }
  void removeAllListeners() { handlers_.clear(); }
  // Runs the click handlers (as a click would, minus the interactable test).
  void invoke();

  void onPointerClick(const PointerEvent& event) override;

 private:
  std::vector<Handler> handlers_;
};

}  // namespace eng
