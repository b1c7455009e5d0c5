#include "engine/audio/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "engine/audio/AudioSource.h"

namespace engine {

// One line per class of the module: a new class adds its own.
void RegisterAudioClasses() { RegisterClass<AudioSource>(); }

}  // namespace engine
