#pragma once

// The power-up state of the cat.
enum class powerUp { Magnet = 0, Shield = 1, Nyan = 2, Ghost = 3, SuperCat = 4, SuperMagnet = 5, None = 6 };

// An upgradable power-up: its digit in the stored "Levels" text and its index in the levels list.
enum class Level { Magnet = 0, Shield = 1, Nyan = 2, Ghost = 3, SuperCat = 4 };

// A single-use charge: its digit in the stored two-digit "Uses" value.
enum class Uses { SuperMagnet = 0, Revive = 1 };
