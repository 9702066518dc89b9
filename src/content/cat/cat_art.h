#pragma once
#include <string>

namespace eng {
class Sprite;
}

// A sprite of the art manifest (assets/art/manifest.json) by its name ("cat/head"), with the
// manifest's pivot. An unknown name is logged and gives the placeholder sprite.
const eng::Sprite* artSprite(const std::string& name);
