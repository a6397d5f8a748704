#pragma once
// Clips and sources for the audio tests.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <vector>

namespace sftest {

// A mono clip holding one value for `seconds`.
inline std::shared_ptr<engine::AudioClip> ConstantClip(float seconds, float value = 0.5f)
{
    const auto n = static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate + 0.5f);
    return std::make_shared<engine::AudioClip>("constant", 1, std::vector<float>(n, value));
}

// A test context with a silent mixer.
class AudioTest : public EngineTest
{
protected:
    AudioTest() : audio(engine().AddSystem<engine::AudioSystem>()) {}

    engine::AudioSource* Source(const char* name = "speaker")
    {
        return engine::GameObject::New(name)->AddComponent<engine::AudioSource>();
    }

    engine::AudioSystem& audio;
};

} // namespace sftest
