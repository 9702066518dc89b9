#include "content/game_setup.h"

#include "core/encryption.h"
#include "core/event_manager.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_module.h"
#include "platform/engine/engine.h"

namespace {

// Stand-in scenes until the home menu, the run and the photo mode are built: one object each,
// named after the scene, so that runs and scene changes can be seen in reports and tests.
void registerStandInScenes(eng::Engine& engine) {
  static constexpr const char* kNames[] = {"Home", "Run", "Photo"};
  for (int index = 0; index < 3; ++index) {
    engine.addScene({index, kNames[index], index == 2, [index](eng::Engine& e) {
                       e.create(std::string(kNames[index]) + " scene");
                       // Every scene brings the game's services; the first bus found is kept.
                       eng::Object& services = e.create("Game services");
                       services.add<EventManager>();
                       services.add<Encryption>();
                     }});
  }
}

}  // namespace

bool setupGame(eng::Engine& engine, const GameSetup& setup) {
  eng::AudioClips::loadBuiltIn();
  engine.addModule<eng::AudioModule>(
      engine, setup.headless ? eng::AudioOutput::Headless : eng::AudioOutput::Device);
  registerStandInScenes(engine);
  return true;
}
