#pragma once

namespace eng {

class Engine;
class InputSource;

// Adds the headless twins of rendering and input to an engine: a render module that draws
// nothing but keeps the camera, screen size and visibility notifications, and a UI module fed by
// `input` (a script for automatic play, or nothing).
void addHeadlessPresentation(Engine& engine, InputSource* input = nullptr, int width = 1280, int height = 720);

}  // namespace eng
