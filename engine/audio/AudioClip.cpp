#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : m_name(std::move(name)), m_channels(channels)
{
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
    Store(samples);
}

AudioClip::AudioClip(std::string name, int channels, SampleSource source)
    : m_name(std::move(name)), m_channels(channels), m_source(std::move(source))
{
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
}

void AudioClip::MakeNow() const
{
    SampleSource source = std::move(m_source);
    m_source = nullptr;
    Store(source());
}

void AudioClip::Store(const std::vector<float>& samples) const
{
    assert(samples.size() % static_cast<std::size_t>(m_channels) == 0 && "a partial frame");
    m_samples.resize(samples.size());
    std::transform(samples.begin(), samples.end(), m_samples.begin(), [](float v) {
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    });
    m_frames = m_samples.size() / static_cast<std::size_t>(m_channels);
}

} // namespace engine
