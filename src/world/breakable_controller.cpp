#include "world/breakable_controller.h"

#include "core/event_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/layers.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joint.h"
#include "platform/render/sprite_renderer.h"
#include "frontend/sound_cues.h"

void BreakableController::gather() {
  gathered_ = true;
  rb = object().get<eng::Body>();
  sprite = object().get<eng::SpriteRenderer>();
  joint2D = object().get<eng::Joint>();
  coll = object().get<eng::Collider>();
  if (joint2D && joint2D->connectedBody()) {
    const eng::Vec3 anchor = joint2D->connectedBody()->object().position();
    const eng::Vec3 own = object().position();
    position = {own.x - anchor.x, own.y - anchor.y, 0};
  }
}

void BreakableController::onStart() {
  if (!gathered_) gather();
}

bool BreakableController::intact() const { return joint2D && joint2D->enabled(); }

void BreakableController::onEnable() {
  if (!gathered_) gather();
  if (particles) particles->setActive(false);
  if (joint2D) joint2D->setEnabled(true);
  if (coll) coll->setEnabled(true);
  if (rb) {
    rb->setKinematic(false);
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
  }
  if (sprite) sprite->setEnabled(true);
  if (joint2D && joint2D->connectedBody()) {
    const eng::Vec3 anchor = joint2D->connectedBody()->object().position();
    object().setPosition({anchor.x + position.x, anchor.y + position.y, object().position().z});
    object().setRotation(0);
  }
  object().setLayer(eng::Layers::index("BREAKABLE"));
}

void BreakableController::onCollisionEnter(const eng::Collision& contact) {
  const int layer = contact.layer();
  const bool byCat = layer == eng::Layers::index("PLAYER");
  const bool byDog = layer == eng::Layers::index("BAD") && contact.compareTag("Dog");
  if (!byCat && !byDog) return;
  if (!intact()) return;
  EventManager::TriggerEvent("Pot");
  object().setLayer(eng::Layers::index("BREAKABLE2"));
  joint2D->setEnabled(false);
  start(Break());
}

eng::Routine BreakableController::Break() {
  co_await eng::waitSeconds(1);
  if (coll) coll->setEnabled(false);
  if (rb) rb->setKinematic(true);
  if (sprite) sprite->setEnabled(false);
  if (particles) particles->setActive(true);
  TriggerPop::Trigger();
}
