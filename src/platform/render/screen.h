#pragma once
#include <cstdint>

namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The screen the game draws on: its size in pixels (drawable pixels on high-DPI displays), the
// requested orientation and the rotations allowed under automatic rotation. The presentation
// backend reports the size; game code reads it and asks for orientations.
class Screen {
 public:
  struct Rotations {
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
  };

  static int width();
  static int height();
  // Drawable pixels per window point (2 on a typical high-DPI display).
  static float dpiScale();
  // Grows by one whenever the size changes, so layouts can tell when to refresh.
  static uint64_t sizeVersion();
  static void setSize(int width, int height, float dpiScale = 1);

  static ScreenOrientation orientation();
  static void setOrientation(ScreenOrientation orientation);
  static Rotations& allowedRotations();
  // True when the requested orientation is a portrait one (under automatic rotation: when only
  // portrait rotations are allowed).
  static bool wantsPortrait();

  static bool fullScreen();
  static void setFullScreen(bool on);
};

}  // namespace eng
