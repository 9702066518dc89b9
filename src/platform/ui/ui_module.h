#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/module.h"
#include "platform/ui/input_source.h"
#include "platform/ui/pointer_events.h"

namespace eng {

class Canvas;
class Engine;
class Object;
class Selectable;

// The interface's event system. At the start of each frame it takes the frame's events from its
// input source, updates the polled Input state and routes pointer events: a press goes to the
// topmost element under it; drags and the lift stay with the element that took the press until
// the pointer is lifted; a click is a press and a lift over the same element. The back key (Esc)
// closes the topmost open panel or, with none open, asks whether to quit.
class UiModule : public Module {
 public:
  explicit UiModule(Engine& engine, InputSource* source = nullptr);
  ~UiModule() override;

  void setSource(InputSource* source) { source_ = source; }
  InputSource* source() const { return source_; }
  void frameBegin() override;
  // Routes one event at once (the frame's events go through here).
  void handle(const InputEvent& event);

  // Pixels a pressed pointer must move before drags begin.
  float dragThreshold = 10;

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  // The topmost element under a screen point that takes pointer events, over every canvas.
  Object* raycast(Vec2 screenPoint) const;

  Selectable* selected() const;
  void setSelected(Selectable* selectable);

  // What the back key does: close the topmost open panel, else open the quit question (or, when
  // it is open, close it).
  void back();
  bool quitPromptOpen() const;

 private:
  struct Pointer {
    int id = 0;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 pressPosition, position;
    Ref<Object> press;  // took the press (down and up handlers)
    Ref<Object> click;  // click handler found at the press
    Ref<Object> drag;   // drag handler found at the press
  };
  Pointer& pointer(int id);
  void pointerDown(Pointer& p, Vec2 position);
  void pointerMove(Pointer& p, Vec2 position);
  void pointerUp(Pointer& p, Vec2 position);
  void sortCanvases() const;

  Engine& engine_;
  InputSource* source_ = nullptr;
  std::vector<InputEvent> events_;
  std::vector<Pointer> pointers_;
  mutable std::vector<std::pair<Canvas*, uint64_t>> canvases_;
  mutable bool canvasesSorted_ = false;
  uint64_t nextSequence_ = 1;
  Ref<Selectable> selected_;
  Ref<Object> quitPrompt_;
};

}  // namespace eng
