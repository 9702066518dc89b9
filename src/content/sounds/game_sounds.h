#pragma once

// Synthesises the game's clips ("coin", "hit", "jump", "nya", "pop", "powerup" and the looping
// "music") and registers them with the clip registry, once per process.
void loadGameSounds();
