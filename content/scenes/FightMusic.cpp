// The fight scene's music player: a looping source for the fight loops and
// the result screen's win and lose jingles.

#include "content/scenes/Scenes.h"
#include "content/templates/ClipCache.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/menus/BGMManager.h"

#include <string>

namespace content {
namespace {

constexpr float kFightMusicVolume = 0.6f; // under the blows

// The fight loops take long to make; every fight in this run hears the copies
// made for the first, put back where the music player loads them from.
void ShareFightLoops()
{
    engine::ResourceRegistry& registry = engine::Resources::Registry();
    for (const std::string& path : registry.Paths<engine::AudioClip>())
        if (path.starts_with("Audio/BGM/"))
            if (auto clip = CachedClip(path))
                registry.Register<engine::AudioClip>(path, clip);
}

} // namespace

BGMManager* AddFightMusic()
{
    ShareFightLoops();
    engine::GameObject* go = engine::GameObject::New("BGMManager");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->loop = true;
    source->ignoreTimeScale = true; // the pause menu stops the music itself
    source->volume = kFightMusicVolume;
    auto* music = go->AddComponent<BGMManager>();
    music->winClip = CachedClip("Audio/Jingle/win");
    music->loseClip = CachedClip("Audio/Jingle/lose");
    // One of them ends the fight: their streams open now if they will be heard, not on the result screen.
    if (const engine::AudioSystem* audio = engine::AudioSystem::Current())
        for (const auto& jingle : {music->winClip, music->loseClip})
            if (jingle)
                audio->Prepare(*jingle);
    return music;
}

} // namespace content
