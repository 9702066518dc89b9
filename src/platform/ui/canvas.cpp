#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/render_module.h"
#include "platform/render/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/horizontal_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_module.h"

namespace eng {
namespace {

// Walks an element tree in drawing order, not entering nested canvases (they draw themselves).
template <class F>
void walk(Object& o, bool isRoot, F& fn) {
  if (!o.activeInHierarchy()) return;
  if (!isRoot && o.get<Canvas>()) return;
  fn(o);
  for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i], false, fn);
}

Object* hitIn(Object& o, bool isRoot, Vec2 point) {
  if (!o.activeInHierarchy()) return nullptr;
  if (!isRoot && o.get<Canvas>()) return nullptr;
  for (auto it = o.children().rbegin(); it != o.children().rend(); ++it)
    if (Object* hit = hitIn(**it, false, point)) return hit;
  for (auto& c : o.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->raycastTarget || !g->running()) continue;
    const RectTransform* rt = o.get<RectTransform>();
    if (rt && rt->contains(point)) return &o;
  }
  return nullptr;
}

}  // namespace

Canvas::Canvas() { sortingLayer = SortingLayers::id("UI"); }

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float m = clamp01(matchWidthOrHeight);
  // Weighted in log space, so 0.5 between a doubled width and a halved height gives 1.
  const float logScale = (1 - m) * std::log2(w / referenceResolution.x) + m * std::log2(h / referenceResolution.y);
  return std::exp2(logScale);
}

Object* Canvas::raycast(Vec2 point) const {
  if (!running()) return nullptr;
  return hitIn(object(), true, point);
}

void Canvas::layout() {
  auto fn = [](Object& o) {
    for (auto& c : o.components()) {
      if (!c->running()) continue;
      if (auto* l = dynamic_cast<HorizontalLayout*>(c.get())) l->apply();
      if (auto* s = dynamic_cast<Slider*>(c.get())) s->refreshFill();
      if (auto* s = dynamic_cast<Selectable*>(c.get())) s->refreshLook();
    }
  };
  walk(object(), true, fn);
}

void Canvas::draw(DrawContext& context) {
  layout();
  auto fn = [&context](Object& o) {
    const RectTransform* rt = o.get<RectTransform>();
    if (!rt) return;
    const Rect r = rt->screenRect();
    for (auto& c : o.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->running()) g->drawGraphic(context, r);
  };
  walk(object(), true, fn);
}

void Canvas::onEnable() {
  render_ = engine().module<RenderModule>();
  ui_ = engine().module<UiModule>();
  if (render_) render_->addDrawable(*this);
  if (ui_) ui_->addCanvas(*this);
}

void Canvas::onDisable() {
  if (render_) render_->removeDrawable(*this);
  if (ui_) ui_->removeCanvas(*this);
  render_ = nullptr;
  ui_ = nullptr;
}

}  // namespace eng
