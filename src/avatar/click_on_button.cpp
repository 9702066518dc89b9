#include "avatar/click_on_button.h"

#include "avatar/player_input.h"

void ClickOnButton::onPointerDown(const eng::PointerEvent& event) {
  if (id == -9) id = event.pointerId;
  if (id == event.pointerId)
    if (PlayerInput* input = PlayerInput::instance.get()) input->TouchLeft(event);
}

void ClickOnButton::onDrag(const eng::PointerEvent& event) {
  if (event.pointerId == id)
    if (PlayerInput* input = PlayerInput::instance.get()) input->TouchLeft(event);
}
