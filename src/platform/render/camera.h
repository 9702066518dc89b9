#pragma once
#include "platform/base/math.h"
#include "platform/engine/component.h"

namespace eng {

// An orthographic camera looking down the z axis from its object's position. It shows
// 2 x orthographicSize world units of height; the width follows the screen's aspect.
// Screen points are in pixels from the lower-left corner, y up; their z is the depth in front of
// the camera.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color background{0.53f, 0.81f, 0.92f, 1};

  // The camera that draws the frame: the first enabled camera of the current engine whose object
  // is tagged "MainCamera", else its first enabled camera; null when there is none.
  static Camera* main();

  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  // The world area in view.
  Rect viewRect() const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;
  float aspect() const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
