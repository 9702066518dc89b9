#pragma once
#include "platform/base/math.h"
#include "platform/engine/component.h"
#include "platform/ui/pointer_events.h"

namespace eng {

class Graphic;

// Base of the controls (buttons, toggles, sliders): whether it reacts (interactable), and the
// look of its target graphic in each state. The selected control is the one pressed last, or the
// one marked with select(); there is one per UI module.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  struct Colors {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{1.0f, 0.93f, 0.6f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable = true;
  Colors colors;
  // Shows the state; defaults to the Graphic on the control's own object.
  Graphic* targetGraphic = nullptr;

  bool isInteractable() const { return interactable && running(); }
  void select();
  bool isSelected() const;
  bool isPressed() const { return pressed_; }

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  // Applies the state colour to the target graphic.
  void refreshLook();

 protected:
  void onCreate() override;
  void onDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace eng
