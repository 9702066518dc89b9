#pragma once
#include <string>
#include <vector>

#include "core/accesories.h"
#include "platform/base/math.h"

// The designers' values for the cat, read from data/cat/*.json.
struct CatDesign {
  struct Steering {
    float gravityFeet = 3, gravityMultiplierForcedDescent = 3;
    float maxSquish = 4.2f, minSquish = 1, headSmoothing = 0.12f, jumpSmoothing = 0.1f;
    float jumpMargin = 1.1f, topMargin = 0.8f, groundCastRadius = 0.2f, climbSpeed = 4;
  };
  struct Accessory {
    std::string name, art, point;
    int order = 0;
    Rarity rarity = Rarity::common;
  };
  struct Skin {
    std::string name;
    eng::Color color;
  };
  Steering steering;
  std::vector<eng::Vec2> positions{{-5, -1.5f}};
  std::vector<Skin> skins{{"Snow", {1, 1, 1, 1}}};
  std::vector<Accessory> accessories;
};

// Reads the four files of `folder` (player_input, start_positions, skins, accessories). A missing
// file or a bad value is logged with the file and key and leaves the built-in value; returns the
// number of such problems.
int loadCatDesign(const std::string& folder, CatDesign& design);

// "#rrggbb" to a colour; false for anything else.
bool parseColor(const std::string& text, eng::Color& out);
