#include "avatar/auto_player.h"

#include <algorithm>
#include <cmath>

#include "avatar/player_input.h"
#include "core/player_data.h"
#include "core/ui_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/input_source.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "world/level_controller.h"

namespace {

eng::InputEvent pointer(eng::InputEvent::Kind kind, int id, eng::Vec2 at) {
  eng::InputEvent e;
  e.kind = kind;
  e.pointerId = id;
  e.position = at;
  return e;
}

constexpr float kColumnStep = 0.4f;  // world units between the downward casts
constexpr float kRowStep = 0.4f;     // world units between the forward casts for coins
// An obstacle whose bottom is this far above the feet hangs: the cat passes under it.
constexpr float kHangingAbove = 1.2f;
constexpr float kStepHeight = 0.25f;  // a floor this far above the feet is jumped
constexpr float kJumpSpare = 0.4f;    // world units the feet clear an obstacle by
// Seconds: an obstacle the feet would reach this soon is jumped even with the head low.
constexpr float kLastMoment = 0.06f;
constexpr float kFeetFront = 0.45f;  // from the feet's centre to their front edge
constexpr float kLookFrom = 0.3f;    // the casts start this far ahead of the feet's centre

}  // namespace

void AutoPlayer::onStart() {
  ui_ = engine().module<eng::UiModule>();
}

eng::Vec2 AutoPlayer::screenCentre(eng::Object& element) const {
  auto* rect = element.get<eng::RectTransform>();
  return rect ? rect->screenRect().center() : eng::Vec2{};
}

void AutoPlayer::tap(eng::Object& element, int finger) {
  const eng::Vec2 at = screenCentre(element);
  ui_->handle(pointer(eng::InputEvent::Kind::PointerDown, finger, at));
  ui_->handle(pointer(eng::InputEvent::Kind::PointerUp, finger, at));
}

AutoPlayer::View AutoPlayer::look(float x0, float x1, float feetBottom) const {
  View view{feetBottom, INFINITY};
  eng::Physics* physics = eng::Physics::of(engine());
  eng::Camera* camera = eng::Camera::main();
  PlayerInput* input = PlayerInput::instance.get();
  if (!physics || !camera) return view;
  static const uint32_t solid = eng::Layers::mask({"GROUND", "OBJECT"});
  static const uint32_t objects = eng::Layers::mask({"OBJECT"});
  static const uint32_t pickups = eng::Layers::mask({"Default"});
  const eng::Rect sight = camera->viewRect();
  const float bottom = sight.y;

  // Downward casts: the first thing met from the top is either hanging (look further down
  // beneath it) or the floor of that column.
  // Columns from x0 and one exactly at x1, so that a window's far end is always looked at.
  for (float x = x0, last = x0; last < x1; x = std::min(x + kColumnStep, x1)) {
    last = x;
    float y = sight.y + sight.height;
    for (int layer = 0; layer < 4 && y > bottom; ++layer) {
      const eng::RaycastHit hit = physics->rayCast({x, y}, {0, -1}, y - bottom, solid);
      if (!hit) break;
      const eng::Rect box = hit.collider->bounds();
      const bool object = (objects >> hit.collider->object().layer()) & 1u;
      if (object && box.y > feetBottom + kHangingAbove) {
        view.ceiling = std::min(view.ceiling, box.y);
        y = box.y - 0.01f;
        continue;
      }
      view.floor = std::max(view.floor, hit.point.y);
      break;
    }
  }

  // Forward casts at the heights the head can reach: the nearest coin.
  if (!input) return view;
  float nearest = INFINITY;
  const float feetY = feetBottom;
  for (float h = feetY + input->minSquish; h <= feetY + input->maxSquish; h += kRowStep) {
    const eng::RaycastHit hit = physics->rayCast({x0, h}, {1, 0}, x1 - x0, pickups);
    if (!hit || !hit.collider->compareTag("Coin") || hit.distance >= nearest) continue;
    nearest = hit.distance;
    view.coin = true;
    view.coinY = hit.collider->object().position().y;
  }
  return view;
}

bool AutoPlayer::onDeathScreen() {
  UIController* run = UIController::instance.get();
  if (!run || !run->deathScreen || !run->deathScreen->activeInHierarchy()) {
    deathSince_ = -1;
    return false;
  }
  // Wait a moment (time is frozen, so on the unscaled clock), then continue while a revive is
  // left, else try again.
  const double now = engine().time().unscaledTime;
  if (deathSince_ < 0) deathSince_ = now;
  if (now - deathSince_ < deathPause) return true;
  deathSince_ = -1;
  eng::Button* cont = continueButton ? continueButton->get<eng::Button>() : nullptr;
  if (cont && cont->isInteractable())
    tap(*continueButton, jumpFinger);
  else if (tryAgainButton)
    tap(*tryAgainButton, jumpFinger);
  return true;
}

void AutoPlayer::onUpdate() {
  if (!ui_ || onDeathScreen()) return;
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
  const float headY = player->headTransform ? player->headTransform->position().y : feet.y;
  const float feetBottom = input->groundCastOrigin ? input->groundCastOrigin->position().y : feet.y;
  // A jump lifts the feet to jumpMargin under the head: the head must stand this far above an
  // obstacle's top for the feet to clear it.
  const float clearNeck = input->jumpMargin + (feet.y - feetBottom) + kJumpSpare;
  const float step = feetBottom + kStepHeight;
  // Where the feet's front edge will be after a given time, at the world's speed.
  const float speed = LevelController::instance ? std::abs(LevelController::instance->speed) : 0;
  auto reach = [&](float seconds) { return feet.x + kFeetFront + speed * seconds; };
  const float from = feet.x + kLookFrom;
  const View soon = look(from, reach(raiseLead), feetBottom - 1);
  const View near = look(from, reach(jumpLead), feetBottom - 1);
  const View close = look(from, reach(kLastMoment), feetBottom - 1);
  // Jump what is close ahead once the head is high enough, or at the last moment anyway.
  const bool headReady = headY >= near.floor + clearNeck - 0.05f;
  if (near.floor > step && (headReady || close.floor > step) && !input->isJumping &&
      input->IsGrounded()) {
    ui_->handle(
        pointer(eng::InputEvent::Kind::PointerDown, jumpFinger, screenCentre(*jumpSurface)));
    jumpHeld_ = true;
    ++jumps;
  }
  // Hold the head a comfortable neck above the highest ground coming up, high enough to jump
  // what comes soon, reaching for a coin when that still allows it, and under anything hanging.
  const View ahead = look(feet.x, std::max(feet.x + lookAhead, reach(lookLead)), feetBottom);
  const float lowest = soon.floor > step ? soon.floor + clearNeck : -INFINITY;
  float target = std::max(ahead.floor + neckWanted, lowest);
  if (ahead.coin) {
    target = std::max(ahead.coinY, lowest);
    ++coinsAimedAt;
  }
  target = std::min(target, std::min(soon.ceiling, ahead.ceiling) - headClearance);
  lastTargetY = target;

  const eng::Vec2 surface = screenCentre(*moveSurface);
  const eng::Rect area = moveSurface->get<eng::RectTransform>()->screenRect();
  const float y = eng::clamp(camera->worldToScreenPoint({feet.x, target, 0}).y, area.y + 2,
                             area.y + area.height - 2);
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
