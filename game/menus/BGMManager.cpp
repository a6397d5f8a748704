/*
 * Keeps one audio source for the scene's music and starts it when music is on. Awake gives the
 * source its clip before the first PlayBGM, and later calls reach the object through share.
 */
#include "game/menus/BGMManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/flow/GameSetting.h"

void BGMManager::Awake()
{
    share = this;
    audioSource = GetComponent<engine::AudioSource>();
    audioClips = engine::Resources::LoadAll<engine::AudioClip>("Audio/BGM");
    if (!audioClips.empty() && audioSource)
        audioSource->clip =
            audioClips[static_cast<std::size_t>(engine::Random::Index(static_cast<int>(audioClips.size())))];
    if (GameSetting::isMusic)
        PlayBGM();
}

void BGMManager::PlayBGM()
{
    if (GameSetting::isMusic && audioSource)
        audioSource->Play();
}

void BGMManager::PlayBGM(std::shared_ptr<engine::AudioClip> clip, bool isLoop)
{
    engine::AudioSource* source = audioSource.Get();
    if (!source)
        return;
    // The clip and loop flag change even while music is off, so a later PlayBGM() starts this
    // clip, not the one drawn in Awake.
    source->clip = std::move(clip);
    source->Stop();
    source->loop = isLoop;
    if (GameSetting::isMusic)
        source->Play();
}

void BGMManager::StopBGM()
{
    if (audioSource)
        audioSource->Stop();
}
