#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace eng {

enum class Key : uint8_t {
  None, Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down, F11,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Other, Count
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame. Positions are pixels from the lower-left corner.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;   // movement since the previous frame
  float deltaTime = 0;  // seconds since the touch last changed
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

// The state of touches, mouse and keys in the current frame, for code that polls it. The UI
// module fills it at the start of every frame from its input source.
class Input {
 public:
  static int touchCount();
  static const Touch& touch(int index);
  static const std::vector<Touch>& touches();

  // Mouse buttons: 0 left, 1 right, 2 middle.
  static Vec2 mousePosition();
  static bool mouseButton(int button);
  static bool mouseButtonDown(int button);  // went down in this frame
  static bool mouseButtonUp(int button);    // came up in this frame
  static bool key(Key key);
  static bool keyDown(Key key);
  static bool keyUp(Key key);
  // Any key or mouse button held.
  static bool anyKey();

  // ---- fed by the UI module ----
  static void beginFrame(float frameSeconds);
  static void touchBegan(int finger, Vec2 position);
  static void touchMoved(int finger, Vec2 position);
  static void touchEnded(int finger, Vec2 position, bool canceled = false);
  static void mouseMoved(Vec2 position);
  static void mousePressed(int button, bool down);
  static void keyPressed(Key key, bool down);
  // Forgets everything (a new engine, a test).
  static void reset();
};

}  // namespace eng
