#pragma once
// A sound: 32-bit float PCM at the engine's one sample rate (44100 Hz), mono
// or interleaved stereo (left, right). Clips are shipped resources, registered
// by path: Resources::Registry().Register<AudioClip>("Audio/BGM/street_1", clip),
// and loaded by path or by folder (Resources::LoadAll<AudioClip>("Audio/BGM")).
// A clip never changes once made, so sources share it freely.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AudioClip
{
public:
    static constexpr int kSampleRate = 44100;

    // `samples` holds frames * channels values; channels is 1 or 2.
    AudioClip(std::string name, int channels, std::vector<float> samples);

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int frequency() const { return kSampleRate; }
    // Length in sample frames (one value per channel each).
    std::size_t frames() const { return m_frames; }
    float length() const { return static_cast<float>(m_frames) / kSampleRate; }
    const std::vector<float>& data() const { return m_samples; }

    // Sample of frame `frame` in channel `channel` (a mono clip answers for both).
    float Sample(std::size_t frame, int channel) const
    {
        return m_samples[frame * static_cast<std::size_t>(m_channels) +
                         static_cast<std::size_t>(channel < m_channels ? channel : 0)];
    }

private:
    std::string m_name;
    int m_channels;
    std::size_t m_frames;
    std::vector<float> m_samples;
};

} // namespace engine
