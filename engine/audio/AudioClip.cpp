#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : m_name(std::move(name)), m_channels(channels)
{
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
    std::vector<std::int16_t> kept(samples.size());
    std::transform(samples.begin(), samples.end(), kept.begin(), ToSample);
    Keep(std::move(kept));
}

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : m_name(std::move(name)), m_channels(channels)
{
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
    Keep(std::move(samples));
}

AudioClip::AudioClip(std::string name, int channels, SampleSource source)
    : m_name(std::move(name)), m_channels(channels), m_source(std::move(source))
{
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
}

AudioClip::AudioClip(std::string name, int channels, std::size_t frames, SampleSource source)
    : m_name(std::move(name)), m_channels(channels), m_frames(frames), m_source(std::move(source)),
      m_sized(true)
{
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
}

std::int16_t AudioClip::ToSample(float v)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

void AudioClip::MakeNow() const
{
    SampleSource source = std::move(m_source);
    m_source = nullptr;
    Keep(source());
}

void AudioClip::Keep(std::vector<std::int16_t> samples) const
{
    assert(samples.size() % static_cast<std::size_t>(m_channels) == 0 && "a partial frame");
    assert((!m_sized || samples.size() == m_frames * static_cast<std::size_t>(m_channels)) &&
           "a clip made longer or shorter than it said");
    m_samples = std::move(samples);
    m_frames = m_samples.size() / static_cast<std::size_t>(m_channels);
}

} // namespace engine
