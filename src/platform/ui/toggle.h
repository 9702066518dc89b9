#pragma once
#include <functional>
#include <vector>

#include "platform/ui/selectable.h"

namespace eng {

// An on/off switch flipped by a click. Its graphic (a check mark) shows while it is on. Setting
// the value without notifying changes the look but runs no change handler.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  using Handler = std::function<void(bool)>;
  Graphic* graphic = nullptr;

  bool isOn() const { return isOn_; }
  // Changes the value and, if it changed, runs the change handlers.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  void addListener(Handler handler) { handlers_.push_back(std::move(handler)); }
  void removeAllListeners() { handlers_.clear(); }

  void onPointerClick(const PointerEvent& event) override;

 private:
  void showGraphic();
  bool isOn_ = false;
  std::vector<Handler> handlers_;
};

}  // namespace eng
