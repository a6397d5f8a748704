#pragma once
// The mixer. Once a frame, last in the frame, it advances every active and
// enabled AudioSource by the frame's length and, when there is an output,
// mixes them into stereo float and hands the block to it. Without an output
// (headless, or no sound device) nothing is mixed but every source still
// advances exactly as it would be heard.
//
// Whoever makes the engine context adds it:
//   engine.AddSystem<engine::AudioSystem>();                        // silent
//   engine.AddSystem<engine::AudioSystem>(engine::SdlAudioOutput::Open());
//
// Mixing sums the sources (each at volume * one-shot scale, mono clips on
// both sides), applies the master volume, and bends anything louder than the
// knee smoothly towards full scale, so the sum never goes past 1.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/EngineSystem.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;

class AudioSystem : public EngineSystem
{
public:
    explicit AudioSystem(std::unique_ptr<AudioOutput> output = nullptr);
    ~AudioSystem() override;

    // The audio system of the current engine context, or null.
    static AudioSystem* Current();

    void Render() override;

    // Mixes the next `frames` stereo frames into `out` (2 * frames floats,
    // overwritten) and advances the sources by them. Sources on game time
    // run at `gameRate` (the time scale); those that ignore it at 1.
    // The deterministic path the frame loop uses; tests call it directly.
    void Mix(float* out, int frames, float gameRate = 1.0f);
    // Advances the sources as Mix would, without mixing.
    void Advance(int frames, float gameRate = 1.0f);

    float masterVolume = 1.0f;
    // Level from which the mix is bent towards full scale.
    static constexpr float kLimiterKnee = 0.9f;
    static float Limit(float x);

    bool hasOutput() const { return m_output != nullptr; }
    // Makes a lazy clip now, while a scene loads, if this mixer will be heard;
    // a silent one (headless) leaves it unmade, to keep time unmade.
    void Prepare(const AudioClip& clip) const
    {
        if (m_output)
            clip.Make();
    }
    AudioOutput* output() const { return m_output.get(); }
    void SetOutput(std::unique_ptr<AudioOutput> output) { m_output = std::move(output); }
    int sourceCount() const { return static_cast<int>(m_sources.size()); }

    void Register(AudioSource& s);
    void Unregister(AudioSource& s);

private:
    std::unique_ptr<AudioOutput> m_output;
    std::vector<AudioSource*> m_sources;
    std::vector<float> m_block;
    double m_frameCarry = 0; // the part of a sample frame the last frames left over
};

} // namespace engine
