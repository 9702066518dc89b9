#pragma once
#include "platform/base/math.h"
#include "platform/engine/component.h"

namespace eng {

class RenderModule;

// A rectangular window: renderers set to VisibleInsideMask are drawn only inside the enabled
// masks. The rectangle is `size` world units (scaled by the object), centred on the object.
class SpriteMask : public Component {
 public:
  Vec2 size{1, 1};
  bool worldArea(Rect& out) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  RenderModule* module_ = nullptr;
};

}  // namespace eng
