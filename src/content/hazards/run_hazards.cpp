#include "content/run_scene.h"

// Birds and dogs join the run here once their spawners exist.
void buildRunHazards(RunScene& /*scene*/) {}
