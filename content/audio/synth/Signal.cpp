/*
 * Converts float buffers to the clip's 16-bit samples and wraps them in clips. Stereo is
 * interleaved here before the clip is made, while mono goes to the clip as it is.
 */
#include "content/audio/synth/Signal.h"

#include <algorithm>

namespace content::synth {

std::vector<std::int16_t> ClipSamples(const Stereo& samples)
{
    // Frame i lands at 2i and 2i + 1. The count comes from the left channel, so the right must be
    // at least as long.
    std::vector<std::int16_t> out(2 * samples.frames());
    for (std::size_t i = 0; i < samples.frames(); ++i) {
        out[2 * i] = engine::AudioClip::ToSample(samples.left[i]);
        out[2 * i + 1] = engine::AudioClip::ToSample(samples.right[i]);
    }
    return out;
}

std::vector<std::int16_t> ClipSamples(const Mono& samples)
{
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), engine::AudioClip::ToSample);
    return out;
}

std::shared_ptr<engine::AudioClip> ToClip(std::string name, const Mono& samples)
{
    return std::make_shared<engine::AudioClip>(std::move(name), 1, samples);
}

std::shared_ptr<engine::AudioClip> ToClip(std::string name, const Stereo& samples)
{
    return std::make_shared<engine::AudioClip>(std::move(name), 2, ClipSamples(samples));
}

} // namespace content::synth
