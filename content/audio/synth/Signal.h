#pragma once
// Buffers of the synthesis toolkit: mono and stereo float at the engine's
// sample rate, and their conversion into clips.

#include "content/Math.h"
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace content::synth {

inline constexpr int kRate = engine::AudioClip::kSampleRate;

using Mono = std::vector<float>;

struct Stereo
{
    Mono left;
    Mono right;

    Stereo() = default;
    explicit Stereo(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
    void Resize(std::size_t frames)
    {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
};

inline std::size_t FramesFor(float seconds)
{
    return seconds <= 0.0f ? 0 : static_cast<std::size_t>(seconds * kRate + 0.5f);
}

inline float Seconds(std::size_t frames) { return static_cast<float>(frames) / kRate; }

// A clip's 16-bit samples, interleaved (left, right): made straight from the
// two channels, so a long piece of music is never held twice in floats.
std::vector<std::int16_t> ClipSamples(const Stereo& samples);
std::vector<std::int16_t> ClipSamples(const Mono& samples);

std::shared_ptr<engine::AudioClip> ToClip(std::string name, const Mono& samples);
std::shared_ptr<engine::AudioClip> ToClip(std::string name, const Stereo& samples);

} // namespace content::synth
