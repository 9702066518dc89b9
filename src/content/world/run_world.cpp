#include "content/run_scene.h"

void buildRunWorld(RunScene&) {}
