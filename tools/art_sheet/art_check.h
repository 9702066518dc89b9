// Reads the art manifest and checks that every sprite loads the way the game loads it.
#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace art {

// Pixels of SVG per world unit: a sprite of size (w, h) units has a viewBox of w*100 by h*100.
inline constexpr double kPixelsPerUnit = 100.0;

struct Sprite {
  std::string name;    // "cat/head"
  std::string file;    // relative to the manifest's folder
  double size[2] = {0.0, 0.0};   // world units
  double pivot[2] = {0.5, 0.5};  // 0..1 from the bottom-left
  std::string anchor;  // attachment note for accessories, may be empty
  bool tint = false;   // drawn light so that a multiply tint colours it
};

struct Manifest {
  std::string dir;  // folder of the manifest file, with a trailing '/'
  std::vector<Sprite> sprites;
};

// Parses the manifest at `path`. Problems are appended to `errors` (one readable line each,
// naming the entry); entries with problems are left out of the result.
Manifest LoadManifest(const std::string& path, std::vector<std::string>& errors);

// Checks the SVG text of one sprite without rasterising: a root <svg> whose viewBox is
// "0 0 W H" with W, H = size * 100, width/height attributes (if any) equal to the viewBox,
// no element the game's rasteriser ignores (text, filter, clipPath, mask, use, symbol, style,
// pattern, image) and no url(#id) that names a gradient missing from the file.
// Returns an empty string when fine, otherwise the reason.
std::string CheckSvgText(const std::string& svg, const Sprite& sprite);

// Rasterises the sprite exactly as the game does (IMG_LoadSizedSVG_RW at 100 px per unit).
// Returns nullptr and sets `error` if the file is missing, unreadable, fails to load, has the
// wrong pixel size or renders fully transparent. The caller frees the surface.
SDL_Surface* Rasterise(const Manifest& manifest, const Sprite& sprite, std::string& error);

// Runs every check on every entry; returns the problems found (empty when all is well).
std::vector<std::string> CheckAll(const Manifest& manifest);

// Pixel size of a sprite: size * 100, rounded.
int PixelWidth(const Sprite& sprite);
int PixelHeight(const Sprite& sprite);

}  // namespace art
