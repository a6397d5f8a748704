#pragma once
// Sound clips for templates. A clip never changes once made, so templates
// share one copy for the whole process instead of making it again in every
// engine context (every test). An effect is made when a template of a context
// with a sound output takes it (AudioSystem::Prepare); a silent context keeps
// time with its length alone. Music is streamed and opens when played.

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

std::shared_ptr<engine::AudioClip> CachedClip(const std::string& path);
std::vector<std::shared_ptr<engine::AudioClip>> CachedClips(const std::vector<std::string>& paths);

} // namespace content
