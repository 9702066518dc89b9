#pragma once
#include "platform/engine/handle.h"

namespace eng {

class Object;
class Engine;
class Collider;
struct Collision;

// A part attached to a scene object. The engine calls the lifecycle hooks in this order:
// onCreate once, when the object is first active; onEnable whenever the component becomes
// enabled on an active object; onDisable when either stops being true; onDestroy at the end of
// the frame in which the component or its object was destroyed (only if onCreate ran).
class Component : public Live {
 public:
  Component() = default;
  ~Component() override = default;

  Object& object() const { return *object_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // True while the component is enabled on an object that is active in the hierarchy.
  bool running() const { return running_; }
  bool created() const { return created_; }

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool running_ = false;
  bool destroyRequested_ = false;
};

}  // namespace eng
