#pragma once
#include "app/options.h"
#include "platform/engine/engine.h"

// Runs the loaded game with no window and no sound device at a fixed 60 frames per second and
// prints one JSON object with the run's figures. Returns the process exit code.
int runHeadless(const AppOptions& options, eng::Engine& engine);
