#include "platform/ui/input.h"

#include <array>

namespace eng {
namespace {
struct InputState {
  std::vector<Touch> touches;
  Vec2 mouse;
  std::array<bool, 3> buttons{}, buttonsDown{}, buttonsUp{};
  std::array<bool, static_cast<size_t>(Key::Count)> keys{}, keysDown{}, keysUp{};
  InputState() { touches.reserve(16); }
};
InputState& state() {
  static InputState s;
  return s;
}
Touch* find(int finger) {
  for (Touch& t : state().touches)
    if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}
size_t keyIndex(Key k) { return static_cast<size_t>(k) < static_cast<size_t>(Key::Count) ? static_cast<size_t>(k) : 0; }
}  // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size()); }
const Touch& Input::touch(int index) { return state().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::touches() { return state().touches; }
Vec2 Input::mousePosition() { return state().mouse; }
bool Input::mouseButton(int b) { return b >= 0 && b < 3 && state().buttons[static_cast<size_t>(b)]; }
bool Input::mouseButtonDown(int b) { return b >= 0 && b < 3 && state().buttonsDown[static_cast<size_t>(b)]; }
bool Input::mouseButtonUp(int b) { return b >= 0 && b < 3 && state().buttonsUp[static_cast<size_t>(b)]; }
bool Input::key(Key k) { return state().keys[keyIndex(k)]; }
bool Input::keyDown(Key k) { return state().keysDown[keyIndex(k)]; }
bool Input::keyUp(Key k) { return state().keysUp[keyIndex(k)]; }

bool Input::anyKey() {
  const InputState& s = state();
  for (size_t i = 1; i < s.keys.size(); ++i)
    if (s.keys[i]) return true;
  return s.buttons[0] || s.buttons[1] || s.buttons[2];
}

void Input::beginFrame(float frameSeconds) {
  InputState& s = state();
  // Touches that ended last frame leave; the rest hold still until an event moves them.
  size_t kept = 0;
  for (Touch& t : s.touches) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    t.deltaTime += frameSeconds;
    s.touches[kept++] = t;
  }
  s.touches.resize(kept);
  s.buttonsDown.fill(false);
  s.buttonsUp.fill(false);
  s.keysDown.fill(false);
  s.keysUp.fill(false);
}

void Input::touchBegan(int finger, Vec2 position) {
  if (Touch* t = find(finger)) {
    t->position = position;
    return;
  }
  state().touches.push_back({finger, position, {}, 0, 1, TouchPhase::Began});
}

void Input::touchMoved(int finger, Vec2 position) {
  Touch* t = find(finger);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->deltaTime = 0;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touchEnded(int finger, Vec2 position, bool canceled) {
  Touch* t = find(finger);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Input::mouseMoved(Vec2 position) { state().mouse = position; }

void Input::mousePressed(int button, bool down) {
  if (button < 0 || button > 2) return;
  InputState& s = state();
  const auto b = static_cast<size_t>(button);
  if (down && !s.buttons[b]) s.buttonsDown[b] = true;
  if (!down && s.buttons[b]) s.buttonsUp[b] = true;
  s.buttons[b] = down;
}

void Input::keyPressed(Key k, bool down) {
  InputState& s = state();
  const size_t i = keyIndex(k);
  if (down && !s.keys[i]) s.keysDown[i] = true;
  if (!down && s.keys[i]) s.keysUp[i] = true;
  s.keys[i] = down;
}

void Input::reset() {
  InputState& s = state();
  s.touches.clear();
  s.mouse = {};
  s.buttons.fill(false), s.buttonsDown.fill(false), s.buttonsUp.fill(false);
  s.keys.fill(false), s.keysDown.fill(false), s.keysUp.fill(false);
}

}  // namespace eng
