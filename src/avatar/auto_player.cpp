#include "avatar/auto_player.h"

#include <algorithm>

#include "avatar/player_input.h"
#include "core/player_data.h"
#include "core/ui_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/layers.h"
#include "platform/physics/collision.h"
#include "platform/physics/world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/input_source.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

namespace {

eng::InputEvent pointer(eng::InputEvent::Kind kind, int id, eng::Vec2 at) {
  eng::InputEvent e;
  e.kind = kind;
  e.pointerId = id;
  e.position = at;
  return e;
}

}  // namespace

void AutoPlayer::onStart() { ui_ = engine().module<eng::UiModule>(); }

eng::Vec2 AutoPlayer::screenCentre(eng::Object& element) const {
  auto* rect = element.get<eng::RectTransform>();
  return rect ? rect->screenRect().center() : eng::Vec2{};
}

void AutoPlayer::tap(eng::Object& element, int finger) {
  const eng::Vec2 at = screenCentre(element);
  ui_->handle(pointer(eng::InputEvent::Kind::PointerDown, finger, at));
  ui_->handle(pointer(eng::InputEvent::Kind::PointerUp, finger, at));
}

float AutoPlayer::highestSurface(float x0, float x1, float floor) const {
  eng::Physics* physics = eng::Physics::of(engine());
  eng::Camera* camera = eng::Camera::main();
  if (!physics || !camera) return floor;
  static const uint32_t solid = eng::Layers::mask({"GROUND", "OBJECT"});
  const eng::Rect view = camera->viewRect();
  const float top = view.y + view.height;
  float best = floor;
  for (float x = x0; x <= x1; x += 0.5f) {
    const eng::RaycastHit hit = physics->rayCast({x, top}, {0, -1}, view.height, solid);
    if (hit) best = std::max(best, hit.point.y);
  }
  return best;
}

void AutoPlayer::onUpdate() {
  if (!ui_) return;
  // The death screen: wait a moment, then continue while a revive is left, else try again.
  UIController* run = UIController::instance.get();
  if (run && run->deathScreen && run->deathScreen->activeInHierarchy()) {
    const double now = engine().time().unscaledTime;
    if (deathSince_ < 0) deathSince_ = now;
    if (now - deathSince_ < deathPause) return;
    deathSince_ = -1;
    eng::Button* cont = continueButton ? continueButton->get<eng::Button>() : nullptr;
    if (cont && cont->isInteractable())
      tap(*continueButton, jumpFinger);
    else if (tryAgainButton)
      tap(*tryAgainButton, jumpFinger);
    return;
  }

  if (jumpHeld_) {  // lift the jump finger one frame after its press
    ui_->handle(pointer(eng::InputEvent::Kind::PointerUp, jumpFinger, screenCentre(*jumpSurface)));
    jumpHeld_ = false;
  }
  PlayerInput* input = PlayerInput::instance.get();
  PlayerData* player = PlayerData::instance.get();
  eng::Camera* camera = eng::Camera::main();
  if (!input || !input->running() || !player || !player->feetTransform || !camera || !moveSurface ||
      !jumpSurface)
    return;

  const eng::Vec3 feet = player->feetTransform->position();
  const float feetBottom = input->groundCastOrigin ? input->groundCastOrigin->position().y : feet.y;
  // A step or an obstacle close ahead that stands above the feet: jump it.
  const float near = highestSurface(feet.x + 0.3f, feet.x + 2.5f, feetBottom - 1);
  if (near > feetBottom + 0.25f && !input->isJumping && input->IsGrounded()) {
    ui_->handle(pointer(eng::InputEvent::Kind::PointerDown, jumpFinger, screenCentre(*jumpSurface)));
    jumpHeld_ = true;
    ++jumps;
  }
  // Hold the head a comfortable neck above the highest ground coming up.
  const float ahead = highestSurface(feet.x, feet.x + lookAhead, feetBottom);
  lastTargetY = std::max(ahead, feetBottom) + neckWanted;
  const eng::Vec2 surface = screenCentre(*moveSurface);
  const eng::Rect area = moveSurface->get<eng::RectTransform>()->screenRect();
  const float y = eng::clamp(camera->worldToScreenPoint({feet.x, lastTargetY, 0}).y, area.y + 2, area.y + area.height - 2);
  const eng::Vec2 at{surface.x, y};
  if (!fingerDown_) {
    ui_->handle(pointer(eng::InputEvent::Kind::PointerDown, steerFinger, at));
    fingerDown_ = true;
    lastScreenY_ = y;
    ++steers;
  } else if (std::abs(y - lastScreenY_) >= 1) {
    ui_->handle(pointer(eng::InputEvent::Kind::PointerMove, steerFinger, at));
    lastScreenY_ = y;
    ++steers;
  }
}
