#pragma once

namespace eng {
class Engine;
class Object;
}  // namespace eng

// The object every scene carries for the game's services: the event bus, the protected store,
// the power-up controller, the six sound cues and, when asked, the scene's music.
eng::Object& addServices(eng::Engine& engine, bool withMusic);
