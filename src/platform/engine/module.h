#pragma once

namespace eng {

// A service plugged into the engine's frame (physics, rendering, input, audio). The engine calls
// these at fixed points of every frame, in the order the modules were added.
class Module {
 public:
  virtual ~Module() = default;
  // Start of a frame, before any behaviour runs: gather input.
  virtual void frameBegin() {}
  // After the behaviours' fixed steps: advance the simulation by dt and deliver its callbacks.
  virtual void fixedStep(float /*dt*/) {}
  // After the late steps: draw the frame.
  virtual void render() {}
  // After destroyed objects were removed at the end of the frame.
  virtual void frameEnd() {}
  // The window gained or lost the input focus.
  virtual void focusChanged(bool /*focused*/) {}
};

}  // namespace eng
