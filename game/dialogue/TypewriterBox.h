#pragma once

#include <cstddef>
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

  TypewriterBox();

  void OnFirstFrame() override;

 protected:
  void StartDialogo();
  void DisplayNextSentence();
  engine::Sequence TypeTheSentence(std::string sentence);
  const std::string& Label() const;

 private:
  // Types `sentence`, which outlives the sequence (a member, or the by-name sequence's own copy).
  engine::Sequence Type(const std::string& sentence);

  // The dialogue's sentences still to show are read from it as they are shown, never copied:
  // those from nextSentence_ up to (not including) endSentence_.
  size_t nextSentence_ = 0, endSentence_ = 0;
};

}  // namespace game
