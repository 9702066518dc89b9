#include "content/run_scene.h"

void buildRunCat(RunScene&) {}
