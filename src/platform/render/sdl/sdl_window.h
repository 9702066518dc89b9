#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/input_source.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class Engine;

// The game window: resizable, high-DPI aware, F11 for full screen, turned on its side for
// portrait scenes. It is the input source of window mode: each frame it empties SDL's event
// queue, handles window events itself and hands touches, mouse and keys on as input events.
class SdlWindow : public InputSource {
 public:
  // Opens a window of width x height points; null with a message in `error` when there is no
  // display or SDL fails.
  static std::unique_ptr<SdlWindow> open(Engine& engine, int width, int height, std::string& error);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  void gather(std::vector<InputEvent>& out) override;

  void setFullScreen(bool on);
  bool fullScreen() const;
  void resize(int width, int height);
  // Turns the window to a portrait or landscape shape (not while full screen).
  void turn(bool portrait);
  // Reads the drawable size into Screen.
  void refreshScreenSize();
  // Translates one SDL event (exposed for tests that push events).
  void translate(const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  SdlWindow(Engine& engine, SDL_Window* window, SDL_Renderer* renderer);
  int fingerId(int64_t sdlFinger, bool create);
  void releaseFinger(int64_t sdlFinger);

  Engine& engine_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::vector<int64_t> fingers_;  // SDL finger id by game finger id; -1 = free
  int heldMouse_ = 0;             // pointer id of the held mouse button, 0 = none
};

// A picture of width x height pixels drawn by SDL's software renderer, the same drawing a window
// gets, with no display needed (screenshots, pixel tests, benchmarks).
class OffscreenTarget {
 public:
  static std::unique_ptr<OffscreenTarget> create(int width, int height, std::string& error);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The colour of a pixel (x from the left, y from the top) as 0xAARRGGBB.
  uint32_t pixel(int x, int y) const;

 private:
  OffscreenTarget() = default;
  void* surface_ = nullptr;  // SDL_Surface
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace eng
