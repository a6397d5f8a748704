#pragma once
// Writes a clip as a 16-bit PCM WAV file, for listening on a desktop.

#include "engine/audio/AudioClip.h"

#include <string>

namespace sftest {

bool WriteWav(const engine::AudioClip& clip, const std::string& path);

} // namespace sftest
