#include "avatar/click_on_button.h"

#include "avatar/player_input.h"

void ClickOnButton::onPointerDown(const eng::PointerEvent& event) {
  if (id == kNoPointer) id = event.pointerId;
  if (id == event.pointerId)
    if (PlayerInput* input = PlayerInput::instance.get()) input->TouchLeft(event);
}

void ClickOnButton::onDrag(const eng::PointerEvent& event) {
  if (event.pointerId == id)
    if (PlayerInput* input = PlayerInput::instance.get()) input->TouchLeft(event);
}

// Finger ids are handed out again once lifted (the lowest free one first), so an owner kept for
// the whole scene would leave the surface deaf to the next finger that happens to get another
// id. Lifting frees the surface; the head keeps chasing the last target.
void ClickOnButton::onPointerUp(const eng::PointerEvent& event) {
  if (event.pointerId == id) id = kNoPointer;
}
