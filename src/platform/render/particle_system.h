#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"

namespace eng {

class Sprite;

// Bursts of short-lived particles from its object's position, moving in world space under
// gravity and fading from the start to the end look. A fixed pool of particles is allocated once,
// so bursts do not touch the heap. Particles draw the sprite when one is set, else squares.
// Directions come from the system's own generator, leaving the game's seeded one untouched.
class ParticleSystem : public Renderer, public Ticker {
 public:
  explicit ParticleSystem(int maxParticles = 64);

  const Sprite* sprite = nullptr;
  int burstCount = 12;
  bool playOnEnable = true;
  float minLifetime = 0.4f, maxLifetime = 0.8f;  // seconds
  float minSpeed = 1, maxSpeed = 3;               // world units per second
  float minAngle = 0, maxAngle = 360;             // degrees, 0 = along +x
  float startSize = 0.2f, endSize = 0.05f;        // world units
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  Vec2 gravity{0, -4};

  // Emits one burst of burstCount particles.
  void play() { emit(burstCount); }
  void emit(int count);
  void clear() { alive_ = 0; }
  int aliveCount() const { return alive_; }
  bool isPlaying() const { return alive_ > 0; }
  int capacity() const { return static_cast<int>(particles_.size()); }

  void tick(float dt) override;
  bool worldBounds(Rect& out) const override;
  void draw(DrawContext& context) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
  };
  float random01();
  std::vector<Particle> particles_;
  int alive_ = 0;
  uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace eng
