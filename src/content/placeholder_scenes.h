#pragma once

namespace eng {
class Engine;
}

// Scenes 0 (home menu), 1 (run) and 2 (photo mode, portrait) as stand-ins until the game's
// scenes exist: each names itself in a label and offers buttons to the other two.
void registerPlaceholderScenes(eng::Engine& engine);
