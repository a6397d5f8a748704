#include "content/templates/ClipCache.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <map>

namespace content {

std::shared_ptr<engine::AudioClip> CachedClip(const std::string& path)
{
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        auto clip = engine::Resources::Load<engine::AudioClip>(path);
        if (!clip) {
            engine::Debug::LogError("The sound " + path + " is missing.");
            return nullptr;
        }
        it = cache.emplace(path, std::move(clip)).first;
    }
    // An effect is made now, with the template that plays it, if it will be heard. Music opens its
    // stream when it is played, or when its scene asks (AddFightMusic).
    if (const engine::AudioSystem* audio = engine::AudioSystem::Current(); audio && !it->second->streamed())
        audio->Prepare(*it->second);
    return it->second;
}

std::vector<std::shared_ptr<engine::AudioClip>> CachedClips(const std::vector<std::string>& paths)
{
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    for (const std::string& p : paths)
        if (auto clip = CachedClip(p))
            out.push_back(std::move(clip));
    return out;
}

} // namespace content
