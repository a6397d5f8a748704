/*
 * Narrows each request down to one clip: the slot overloads pick it by chance or by index and hand
 * it to the single-clip PlaySound, which tests the sound setting and looks for a channel. An empty
 * slot, an index out of range or a null clip ends the request silently.
 */
#include "game/actors/ActorSoundBase.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/actors/Actor.h"
#include "game/flow/GameSetting.h"

void ActorSoundBase::Awake() { m_Actor = GetComponent<Actor>(); }

void ActorSoundBase::PlaySound(const Clip& clip, bool isBreak)
{
    if (!GameSetting::isSound)
        return;
    isPlayed = false;
    if (!clip)
        return;
    for (const auto& channel : audioSources) {
        engine::AudioSource* source = channel.Get();
        if (source && !source->isPlaying()) {
            source->PlayOneShot(clip);
            isPlayed = true;
            return;
        }
    }
    // A takeover leaves isPlayed false, as no channel was free.
    if (isBreak && !audioSources.empty()) {
        if (engine::AudioSource* first = audioSources.front().Get()) {
            first->Stop();
            first->PlayOneShot(clip);
        }
    }
}

void ActorSoundBase::PlaySound(const Clips& clips, bool isBreak)
{
    if (clips.empty())
        return;
    // Range includes both ends, so three clips draw 0 to 2.
    PlaySound(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size()) - 1))],
              isBreak);
}

void ActorSoundBase::PlaySound(const Clips& clips, int index, bool isBreak)
{
    if (index < 0 || index >= static_cast<int>(clips.size()))
        return;
    PlaySound(clips[static_cast<std::size_t>(index)], isBreak);
}
