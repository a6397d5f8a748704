#include "content/audio/synth/Signal.h"

namespace content::synth {

std::vector<float> Interleaved(const Mono& samples) { return samples; }

std::vector<float> Interleaved(const Stereo& samples)
{
    std::vector<float> interleaved(2 * samples.frames());
    for (std::size_t i = 0; i < samples.frames(); ++i) {
        interleaved[2 * i] = samples.left[i];
        interleaved[2 * i + 1] = samples.right[i];
    }
    return interleaved;
}

std::shared_ptr<engine::AudioClip> ToClip(std::string name, const Mono& samples)
{
    return std::make_shared<engine::AudioClip>(std::move(name), 1, Interleaved(samples));
}

std::shared_ptr<engine::AudioClip> ToClip(std::string name, const Stereo& samples)
{
    return std::make_shared<engine::AudioClip>(std::move(name), 2, Interleaved(samples));
}

} // namespace content::synth
