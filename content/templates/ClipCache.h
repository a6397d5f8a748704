#pragma once
// Sound clips for templates. A clip is synthesised the first time anything
// loads it and never changes, so templates share one copy for the whole
// process instead of making it again in every engine context (every test).

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

std::shared_ptr<engine::AudioClip> CachedClip(const std::string& path);
std::vector<std::shared_ptr<engine::AudioClip>> CachedClips(const std::vector<std::string>& paths);

} // namespace content
