#pragma once
#include <vector>

#include "platform/render/draw_backend.h"
#include "platform/render/renderer.h"

namespace eng {

// A line of the given width through a list of points (world space, or the object's local
// space when useWorldSpace is off), in its colour.
class LineRenderer : public Renderer {
 public:
  float width = 0.1f;
  bool useWorldSpace = true;

  void setPositions(const std::vector<Vec3>& points);
  void setPosition(size_t index, Vec3 point);
  void setPositionCount(size_t count) { points_.resize(count); }
  size_t positionCount() const { return points_.size(); }
  Vec3 position(size_t index) const { return points_[index]; }

  bool worldBounds(Rect& out) const override;
  void draw(DrawContext& context) override;
  // The triangles of the last draw (two per segment), for inspection.
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  // Builds the triangles in target pixels.
  void buildVertices(DrawContext& context);

 private:
  Vec3 worldPoint(size_t i) const;
  std::vector<Vec3> points_;
  std::vector<DrawVertex> vertices_;
};

}  // namespace eng
