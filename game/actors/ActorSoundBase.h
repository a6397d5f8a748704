#pragma once
// A fighter's sounds: a small pool of audio channels and the clips, grouped
// in slots. A request takes the first free channel; one that must be heard
// (isBreak) takes over channel 0 when all are busy; the others are dropped.
// GameSetting::isSound silences every request at the source.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine
class Actor;

class ActorSoundBase : public engine::Component
{
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Clips = std::vector<Clip>;

    std::vector<engine::Ref<engine::AudioSource>> audioSources; // in priority order
    Clips attack_air;                                           // swings of the hero's first three attacks
    Clips attack_hitOn; // impacts: 0 ordinary, 1 during the fourth attack
    Clips moveStep;
    Clips damage;    // a normal hit taken
    Clips bigDamage; // knocked down, hit in the air, or killed
    Clips dead;
    bool isPlayed = false; // the last request found a free channel

    void PlaySound(const Clip& clip, bool isBreak);
    // One clip of the slot, drawn at random.
    void PlaySound(const Clips& clips, bool isBreak);
    void PlaySound(const Clips& clips, int index, bool isBreak);

protected:
    void Awake() override;
    void Start() override {}

    engine::Ref<Actor> m_Actor;
};
