#pragma once
#include <string>

#include "platform/base/math.h"

namespace eng {
class Sprite;
}

// The world's pictures by art name ("house/chair"), as the art manifests describe them: the
// shared manifest assets/art/manifest.json, then the world's own assets/art/world-extra.
struct WorldArt {
  const eng::Sprite* sprite = nullptr;  // never null: a missing name gives the placeholder
  eng::Vec2 size{1, 1};                 // world units
  eng::Vec2 pivot{0.5f, 0.5f};          // fraction of the size from the lower-left corner
};

// Looks a name up; an unknown name is logged once (naming the manifests) and drawn as a
// placeholder.
WorldArt worldArt(const std::string& name);
