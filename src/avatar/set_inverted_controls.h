#pragma once
#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

// Puts the steering and jump surfaces in normal order (steering left) or swapped order, by the
// run controller's inversion setting. Their common parent lays them out side by side.
class SetInvertedControls : public eng::Behaviour {
 public:
  static eng::Ref<SetInvertedControls> instance;
  eng::Ref<eng::Object> Move;
  eng::Ref<eng::Object> Jump;

  // The first-frame arrangement; run again when the setting changes.
  void Arrange();

 protected:
  void onCreate() override;
  void onStart() override { Arrange(); }
};
