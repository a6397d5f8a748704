#pragma once
// The fight's music player. When it is created it loads every clip under
// "Audio/BGM" and puts one, drawn at random, on the audio source of its own
// object; it plays only while GameSetting::isMusic is on. The result screen
// switches it to its win or lose clip (PlayBGM(winClip, false)); the pause
// menu stops it and plays it again when music is switched back on.
//
// Whether the fight music loops is the audio source's setting in the layout.
// With no clip under "Audio/BGM" the source keeps the clip it has, if any.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

class BGMManager : public engine::Component
{
public:
    static inline engine::Ref<BGMManager> share; // set when created

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
    std::shared_ptr<engine::AudioClip> loseClip; // set in the layout
    std::shared_ptr<engine::AudioClip> winClip;  // set in the layout

    // Plays the source's clip from its start, when music is on.
    void PlayBGM();
    // Stops, puts `clip` on the source with looping `isLoop`, then plays it when music is on.
    void PlayBGM(std::shared_ptr<engine::AudioClip> clip, bool isLoop);
    void StopBGM();

protected:
    void Awake() override;
};
