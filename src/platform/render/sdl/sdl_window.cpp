#include "platform/render/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/render/screen.h"

namespace eng {
namespace {

Key keyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // the phone's back key
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_F11: return Key::F11;
    default: return Key::Other;
  }
}

int mousePointer(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return -1;
    case SDL_BUTTON_RIGHT: return -2;
    case SDL_BUTTON_MIDDLE: return -3;
    default: return 0;
  }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(Engine& engine, int width, int height, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display to open the game window on (") + SDL_GetError() +
            "); run with --headless to play without a window";
    return nullptr;
  }
  // With no display SDL falls back to its offscreen or dummy driver, which would run an
  // invisible window forever; those count as no display unless asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcmp(asked, driver) == 0)) {
    error = "no display to open the game window on (SDL found only its " + std::string(driver) +
            " video driver); run with --headless to play without a window";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_Window* window = SDL_CreateWindow("Stretchpaw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("SDL_CreateWindow failed: ") + SDL_GetError() + "; run with --headless to play without a window";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    Log::info(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    error = std::string("SDL_CreateRenderer failed: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  auto w = std::unique_ptr<SdlWindow>(new SdlWindow(engine, window, renderer));
  w->refreshScreenSize();
  return w;
}

SdlWindow::SdlWindow(Engine& engine, SDL_Window* window, SDL_Renderer* renderer)
    : engine_(engine), window_(window), renderer_(renderer) {}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::refreshScreenSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  Screen::setSize(pw, ph, ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f);
  Screen::setFullScreen(fullScreen());
}

bool SdlWindow::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::setFullScreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::error(std::string("SDL_SetWindowFullscreen failed: ") + SDL_GetError());
  refreshScreenSize();
}

void SdlWindow::resize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  refreshScreenSize();
}

void SdlWindow::turn(bool portrait) {
  if (fullScreen()) return;  // a desktop screen does not turn; the view keeps its shape
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if ((h > w) == portrait) return;
  int nw = h, nh = w;
  SDL_Rect usable;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.h > 0 && usable.w > 0) {
    const float fit = std::min({1.0f, 0.95f * static_cast<float>(usable.w) / static_cast<float>(nw),
                                0.95f * static_cast<float>(usable.h) / static_cast<float>(nh)});
    nw = static_cast<int>(static_cast<float>(nw) * fit);
    nh = static_cast<int>(static_cast<float>(nh) * fit);
  }
  resize(nw, nh);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

int SdlWindow::fingerId(int64_t sdlFinger, bool create) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == sdlFinger) return static_cast<int>(i);
  if (!create) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == -1) return fingers_[i] = sdlFinger, static_cast<int>(i);
  fingers_.push_back(sdlFinger);
  return static_cast<int>(fingers_.size() - 1);
}

void SdlWindow::releaseFinger(int64_t sdlFinger) {
  for (auto& f : fingers_)
    if (f == sdlFinger) f = -1;
}

void SdlWindow::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  using Kind = InputEvent::Kind;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float dpi = Screen::dpiScale();
  auto mouseAt = [&](int x, int y) { return Vec2{static_cast<float>(x) * dpi, h - static_cast<float>(y) * dpi}; };
  switch (e.type) {
    case SDL_QUIT: engine_.quit(); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: refreshScreenSize(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.notifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine_.notifyFocus(false); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullScreen(!fullScreen());
      if (!e.key.repeat) out.push_back({Kind::KeyDown, -1, {}, keyOf(e.key.keysym.sym)});
      break;
    case SDL_KEYUP: out.push_back({Kind::KeyUp, -1, {}, keyOf(e.key.keysym.sym)}); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the same press arrives as a touch
      const int id = mousePointer(e.button.button);
      if (id == 0) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      heldMouse_ = down ? id : 0;
      out.push_back({down ? Kind::PointerDown : Kind::PointerUp, id, mouseAt(e.button.x, e.button.y), Key::None});
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      out.push_back({Kind::PointerMove, heldMouse_ ? heldMouse_ : -1, mouseAt(e.motion.x, e.motion.y), Key::None});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      const Vec2 at{e.tfinger.x * w, (1 - e.tfinger.y) * h};
      const Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown : e.type == SDL_FINGERUP ? Kind::PointerUp : Kind::PointerMove;
      if (e.type == SDL_FINGERUP) releaseFinger(e.tfinger.fingerId);
      out.push_back({kind, id, at, Key::None});
      break;
    }
    default: break;
  }
}

void SdlWindow::gather(std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) translate(e, out);
}

// ---- offscreen -----------------------------------------------------------------------------

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height, std::string& error) {
  auto t = std::unique_ptr<OffscreenTarget>(new OffscreenTarget());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("SDL_CreateRGBSurfaceWithFormat failed: ") + SDL_GetError();
    return nullptr;
  }
  t->surface_ = surface;
  t->renderer_ = SDL_CreateSoftwareRenderer(surface);
  if (!t->renderer_) {
    error = std::string("SDL_CreateSoftwareRenderer failed: ") + SDL_GetError();
    return nullptr;
  }
  t->width_ = width;
  t->height_ = height;
  Screen::setSize(width, height, 1);
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
}

uint32_t OffscreenTarget::pixel(int x, int y) const {
  auto* s = static_cast<SDL_Surface*>(surface_);
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace eng
