#include "frontend/button_sound.h"

#include "frontend/sound_cues.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"

void ButtonSound::onCreate() {
  button = object().get<eng::Button>();
  // The handler holds a weak handle, so a removed ButtonSound is never called.
  if (eng::Button* b = button.get())
    b->addListener([self = eng::Ref<ButtonSound>(this)] {
      if (ButtonSound* sound = self.get()) sound->OnButtonClick();
    });
}

void ButtonSound::OnButtonClick() {
  TriggerNya::Trigger();
}
