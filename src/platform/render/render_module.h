#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/module.h"
#include "platform/render/draw_backend.h"
#include "platform/render/renderer.h"

namespace eng {

class Engine;
class SpriteMask;

// Draws the frame: advances animators and particles, works out which renderers the main camera
// sees (sending the visibility notifications) and, when the backend draws, draws every
// drawable sorted by layer and order. Components find it through engine.module<RenderModule>()
// when they are enabled.
class RenderModule : public Module {
 public:
  RenderModule(Engine& engine, std::unique_ptr<DrawBackend> backend);
  ~RenderModule() override;

  void render() override;

  DrawBackend& backend() { return *backend_; }
  // Writes the next drawn frame to a PNG file (photo mode, screenshots).
  void captureScreen(std::string path) { backend_->requestCapture(std::move(path)); }

  void addRenderer(Renderer& renderer);
  void removeRenderer(Renderer& renderer);
  // Drawables that are not world renderers (canvases).
  void addDrawable(Drawable& drawable);
  void removeDrawable(Drawable& drawable);
  void addMask(SpriteMask& mask);
  void removeMask(SpriteMask& mask);
  void addTicker(Ticker& ticker);
  void removeTicker(Ticker& ticker);

  size_t rendererCount() const { return renderers_.size(); }
  // Drawables drawn in the last frame.
  size_t drawnLastFrame() const { return drawn_; }

 private:
  void applyOrientation();
  void advance(float dt);
  void updateVisibility(const Camera* camera);
  void drawAll(const Camera* camera);
  void drawMasked(Drawable& d, DrawContext& context);
  // The pixel area of the enabled masks as rectangles that do not overlap, so a masked drawable
  // seen through two overlapping windows is still drawn once over each pixel.
  void buildMaskClips(const DrawContext& context);

  Engine& engine_;
  std::unique_ptr<DrawBackend> backend_;
  std::vector<Renderer*> renderers_;
  std::vector<Drawable*> drawables_;
  std::vector<SpriteMask*> masks_;
  std::vector<Ticker*> tickers_;
  std::vector<Renderer*> rendererScratch_;
  std::vector<Ticker*> tickerScratch_;
  std::vector<Drawable*> sorted_;
  std::vector<ClipRect> maskClips_, clipScratch_, clipPieces_;
  bool maskClipsBuilt_ = false;
  uint64_t nextSequence_ = 1;
  size_t drawn_ = 0;
  int sceneListener_ = 0;
};

}  // namespace eng
