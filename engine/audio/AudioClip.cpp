#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : m_name(std::move(name)), m_channels(channels), m_samples(std::move(samples))
{
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
    assert(m_samples.size() % static_cast<std::size_t>(channels) == 0 && "a partial frame");
    m_frames = m_samples.size() / static_cast<std::size_t>(m_channels);
}

} // namespace engine
