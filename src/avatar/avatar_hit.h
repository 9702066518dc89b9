#pragma once

namespace eng {
class Behaviour;
}  // namespace eng

// The outcome of an obstacle touching the walking cat, shared by its obstacle sensors: nothing
// while the cat is a ghost; otherwise the hit sound and either a spent shield charge (with its
// warning blink on the sensor's object and a ghost period) or the end of the run.
void TakeHit(eng::Behaviour& sensor);
