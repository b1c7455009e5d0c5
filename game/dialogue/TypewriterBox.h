#pragma once

#include <deque>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"
#include "game/dialogue/Dialogo.h"

namespace game {

// What the two typewriter boxes share: a box whose label types the lines of a Dialogo one
// character at a time in game time (a paused game stops the typing), with a short sound per
// character. What opens and advances the box is up to each kind.
class TypewriterBox : public engine::Component {
  ENGINE_CLASS(TypewriterBox, engine::Component)

 public:
  Dialogo dialogo;
  engine::Ref<engine::GameObject> dialogoPanel;
  engine::Ref<engine::UIText> displayText;
  std::string activeSentence;
  float typingSpeed = 0;  // game seconds between two typed characters
  engine::Ref<engine::AudioSource> myAudio;
  const engine::AudioClip* speakSound = nullptr;

  void OnFirstFrame() override;

 protected:
  void StartDialogo();
  void DisplayNextSentence();
  engine::Sequence TypeTheSentence(std::string sentence);
  const std::string& Label() const;

 private:
  std::deque<engine::TextKey> sentences;
};

}  // namespace game
