#include "platform/ui/selectable.h"

#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_module.h"

namespace eng {

void Selectable::onCreate() {
  if (!targetGraphic) targetGraphic = object().get<Graphic>();
}

void Selectable::onDisable() { pressed_ = false; }

void Selectable::select() {
  if (UiModule* ui = engine().module<UiModule>()) ui->setSelected(this);
}

bool Selectable::isSelected() const {
  const UiModule* ui = engine().module<UiModule>();
  return ui && ui->selected() == this;
}

void Selectable::onPointerDown(const PointerEvent&) {
  if (!isInteractable()) return;
  pressed_ = true;
  select();
}

void Selectable::onPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::refreshLook() {
  if (!targetGraphic) return;
  if (!interactable)
    targetGraphic->stateTint = colors.disabled;
  else if (pressed_)
    targetGraphic->stateTint = colors.pressed;
  else if (isSelected())
    targetGraphic->stateTint = colors.selected;
  else
    targetGraphic->stateTint = colors.normal;
}

}  // namespace eng
