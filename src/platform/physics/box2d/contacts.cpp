// Contact tracking: which collider pairs touch after a step, and the enter/stay/exit calls that
// follow from comparing them with the pairs of the step before.
#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/physics/box2d/world_impl.h"

namespace eng::detail {
namespace {

Pair makePair(ColliderState& x, ColliderState& y, bool trigger) {
  ColliderState& lo = x.id < y.id ? x : y;
  ColliderState& hi = x.id < y.id ? y : x;
  Pair p;
  p.key = (uint64_t{lo.id} << 32) | hi.id;
  p.a = lo.collider;
  p.b = hi.collider;
  p.trigger = trigger;
  return p;
}

bool byKey(const Pair& x, const Pair& y) { return x.key < y.key; }
bool sameKey(const Pair& x, const Pair& y) { return x.key == y.key; }

}  // namespace

// Finds everything overlapping the triggers of one body with a single broad-phase query over
// their joint bounds; each candidate is then checked against each trigger's own box and shape.
// One query per body instead of one per trigger keeps a segment full of coins cheap.
class World::TriggerQuery : public b2QueryCallback {
 public:
  TriggerQuery(const World& world, const TriggerEntry* first, size_t count, std::vector<Pair>& out)
      : world_(world), first_(first), count_(count), out_(out) {}

  bool ReportFixture(b2Fixture* fixture) override {
    ColliderState* other = stateOf(fixture);
    if (!other || other->native == first_->state->native) return true;
    const b2AABB& otherBox = fixture->GetAABB(0);
    const b2Transform& otherXf = fixture->GetBody()->GetTransform();
    for (size_t t = 0; t < count_; ++t) {
      const TriggerEntry& entry = first_[t];
      ColliderState& self = *entry.state;
      // Two triggers meet once: the one made first reports the pair.
      if (other->builtTrigger && other->id < self.id) continue;
      if (!b2TestOverlap(entry.box, otherBox) || !world_.layersCollide(self.layer, other->layer))
        continue;
      const b2Transform& xf = self.native->GetTransform();
      for (int i = 0; i < self.fixtureCount; ++i) {
        if (b2TestOverlap(self.fixtures[static_cast<size_t>(i)]->GetShape(), 0, fixture->GetShape(), 0, xf, otherXf)) {
          out_.push_back(makePair(self, *other, true));
          break;
        }
      }
    }
    return true;
  }

 private:
  const World& world_;
  const TriggerEntry* first_;
  size_t count_;
  std::vector<Pair>& out_;
};

void World::findTriggerPairs() {
  triggers_.clear();
  triggerEntries_.clear();
  for (auto& owned : colliders_) {
    ColliderState& s = *owned;
    if (!s.builtTrigger || s.fixtureCount == 0) continue;
    TriggerEntry entry{&s, {}};
    s.fixtures[0]->GetShape()->ComputeAABB(&entry.box, s.native->GetTransform(), 0);
    for (int i = 1; i < s.fixtureCount; ++i) {
      b2AABB more;
      s.fixtures[static_cast<size_t>(i)]->GetShape()->ComputeAABB(&more, s.native->GetTransform(), 0);
      entry.box.Combine(more);
    }
    triggerEntries_.push_back(entry);
  }
  std::sort(triggerEntries_.begin(), triggerEntries_.end(), [](const TriggerEntry& x, const TriggerEntry& y) {
    return x.state->native != y.state->native ? x.state->native < y.state->native : x.state->id < y.state->id;
  });
  for (size_t begin = 0; begin < triggerEntries_.size();) {
    size_t end = begin + 1;
    b2AABB box = triggerEntries_[begin].box;
    while (end < triggerEntries_.size() && triggerEntries_[end].state->native == triggerEntries_[begin].state->native)
      box.Combine(triggerEntries_[end++].box);
    TriggerQuery query(*this, &triggerEntries_[begin], end - begin, triggers_);
    world_.QueryAABB(&query, box);
    begin = end;
  }
  std::sort(triggers_.begin(), triggers_.end(), byKey);
  triggers_.erase(std::unique(triggers_.begin(), triggers_.end(), sameKey), triggers_.end());
}

void World::findSolidPairs() {
  solids_.clear();
  for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    ColliderState* sa = stateOf(c->GetFixtureA());
    ColliderState* sb = stateOf(c->GetFixtureB());
    if (!sa || !sb || sa == sb) continue;
    Pair p = makePair(*sa, *sb, false);
    const bool aIsFixtureA = sa->id < sb->id;
    b2WorldManifold manifold;
    c->GetWorldManifold(&manifold);
    const int count = c->GetManifold()->pointCount;
    Collision& view = p.contact;  // as the lower-id collider (p.a) sees it
    view.pointCount = count;
    for (int i = 0; i < count && i < 2; ++i) view.points[i] = fromB2(manifold.points[i]);
    // Box2D's normal points from fixture A to fixture B; the view's from the other to p.a.
    const Vec2 n = fromB2(manifold.normal);
    view.normal = aIsFixtureA ? -n : n;
    const Vec2 va = fromB2(c->GetFixtureA()->GetBody()->GetLinearVelocity());
    const Vec2 vb = fromB2(c->GetFixtureB()->GetBody()->GetLinearVelocity());
    view.relativeVelocity = aIsFixtureA ? vb - va : va - vb;
    solids_.push_back(p);
  }
  std::sort(solids_.begin(), solids_.end(), byKey);
  solids_.erase(std::unique(solids_.begin(), solids_.end(), sameKey), solids_.end());
}

void World::diffAndDeliver() {
  // Both lists are compared with their previous step before any call, so callbacks that change
  // the scene only affect what is delivered after them.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<Pair>& now = pass == 0 ? triggers_ : solids_;
    std::vector<Pair>& before = pass == 0 ? previousTriggers_ : previousSolids_;
    events_.clear();
    size_t i = 0, j = 0;
    while (i < now.size() || j < before.size()) {
      if (j == before.size() || (i < now.size() && now[i].key < before[j].key)) {
        events_.push_back({ContactPhase::Enter, i++, false});
      } else if (i == now.size() || before[j].key < now[i].key) {
        if (before[j].entered) events_.push_back({ContactPhase::Exit, j, true});
        ++j;
      } else {
        events_.push_back({before[j].entered ? ContactPhase::Stay : ContactPhase::Enter, i, false});
        ++i, ++j;
      }
    }
    for (const ContactEvent& e : events_) {
      Pair& pair = e.fromPrevious ? before[e.pair] : now[e.pair];
      Collider* a = pair.a.get();
      Collider* b = pair.b.get();
      if (!a || !b) continue;
      if (e.phase == ContactPhase::Exit) {
        deliver(pair, e.phase);
        continue;
      }
      // A contact that began is owed its exit, even if a callback switches a collider off now.
      if (e.phase == ContactPhase::Stay) pair.entered = true;
      // A collider switched off by an earlier callback of this step takes no more contacts.
      if (!a->running() || !b->running() || !a->state_ || !b->state_) continue;
      pair.entered = true;
      deliver(pair, e.phase);
    }
    std::swap(now, before);
  }
}

void World::deliver(const Pair& pair, ContactPhase phase) {
  Collision other;
  if (!pair.trigger) {
    other = pair.contact;
    other.normal = -pair.contact.normal;
    other.relativeVelocity = -pair.contact.relativeVelocity;
  }
  if (Collider* a = pair.a.get(); a && pair.b.live()) deliverTo(*a, *pair.b.get(), &pair.contact, phase, pair.trigger);
  if (Collider* b = pair.b.get(); b && pair.a.live()) deliverTo(*b, *pair.a.get(), &other, phase, pair.trigger);
}

void World::deliverTo(Collider& self, Collider& other, const Collision* contact, ContactPhase phase,
                      bool trigger) {
  // Receivers are gathered first: a callback may add or remove components.
  receivers_.clear();
  Object& own = self.object();
  auto gather = [&](const Object& o) {
    for (auto& c : o.components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers_.push_back(b);
  };
  gather(own);
  if (Body* body = self.attachedBody(); body && &body->object() != &own) gather(body->object());

  Collision view;
  if (!trigger) {
    view = *contact;
    view.collider = &other;
    view.ownCollider = &self;
  }
  for (size_t i = 0; i < receivers_.size(); ++i) {
    Behaviour* b = receivers_[i].get();
    if (!b || !b->created() || !b->object().activeInHierarchy()) continue;
    if (trigger) {
      switch (phase) {
        case ContactPhase::Enter: b->onTriggerEnter(other); break;
        case ContactPhase::Stay: b->onTriggerStay(other); break;
        case ContactPhase::Exit: b->onTriggerExit(other); break;
      }
    } else {
      switch (phase) {
        case ContactPhase::Enter: b->onCollisionEnter(view); break;
        case ContactPhase::Stay: b->onCollisionStay(view); break;
        case ContactPhase::Exit: b->onCollisionExit(view); break;
      }
    }
  }
}

}  // namespace eng::detail
