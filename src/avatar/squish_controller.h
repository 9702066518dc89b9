#pragma once
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

// Shows the neck sprite that matches the current stretch: spriteMatrix runs from the most
// squashed to the most stretched.
class SquishController : public eng::Behaviour {
 public:
  std::vector<const eng::Sprite*> spriteMatrix;
  eng::Ref<eng::Object> headTransform, feetTransform;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;

  // The entry for a normalised stretch t, or -1 when the sprite is to stay as it is (t >= 1).
  static int IndexFor(float t, int count);

 protected:
  void onUpdate() override;
};
