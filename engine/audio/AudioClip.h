#pragma once
// A sound: 16-bit PCM at the engine's one sample rate (44100 Hz), mono or
// interleaved stereo (left, right). Clips are shipped resources, registered
// by path: Resources::Registry().Register<AudioClip>("Audio/BGM/street_1", clip),
// and loaded by path or by folder (Resources::LoadAll<AudioClip>("Audio/BGM")).
// A clip never changes once made, so sources share it freely.
//
// A clip may be made lazily: its samples are synthesised the first time
// anything reads them (or its length, when that is not given), so music that
// never plays costs nothing. A clip whose length is given keeps time in a
// source without being made: a silent engine (headless) never makes it, and
// one with a sound output makes it when a source plays it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AudioClip
{
public:
    static constexpr int kSampleRate = 44100;
    // One step of a 16-bit sample, as a float: what storing a sample may change it by.
    static constexpr float kSampleStep = 1.0f / 32767.0f;

    // `samples` holds frames * channels values from -1 to 1 (beyond is clipped);
    // channels is 1 or 2.
    AudioClip(std::string name, int channels, std::vector<float> samples);
    // Samples already 16-bit (see ToSample).
    AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);
    // Samples made by `source` when first read, already 16-bit (see ToSample).
    using SampleSource = std::function<std::vector<std::int16_t>()>;
    AudioClip(std::string name, int channels, SampleSource source);
    // The same with its length known before it is made: `source` gives `frames` frames.
    AudioClip(std::string name, int channels, std::size_t frames, SampleSource source);
    // A sample from -1 to 1 (beyond is clipped) as the clip keeps it.
    static std::int16_t ToSample(float v);

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int frequency() const { return kSampleRate; }
    // Length in sample frames (one value per channel each).
    std::size_t frames() const
    {
        if (!m_sized)
            Make();
        return m_frames;
    }
    float length() const { return static_cast<float>(frames()) / kSampleRate; }
    // The samples, frames * channels of them, full scale at +-32767.
    const std::vector<std::int16_t>& data() const
    {
        Make();
        return m_samples;
    }
    bool made() const { return !m_source; }
    // Synthesises a lazy clip now, while a scene loads, rather than when it first plays.
    void Make() const
    {
        if (m_source)
            MakeNow();
    }

    // Sample of frame `frame` in channel `channel` (a mono clip answers for both).
    float Sample(std::size_t frame, int channel) const
    {
        return static_cast<float>(data()[frame * static_cast<std::size_t>(m_channels) +
                                         static_cast<std::size_t>(channel < m_channels ? channel : 0)]) *
               kSampleStep;
    }

private:
    void MakeNow() const;
    void Keep(std::vector<std::int16_t> samples) const;

    std::string m_name;
    int m_channels;
    mutable std::size_t m_frames = 0;
    mutable std::vector<std::int16_t> m_samples;
    mutable SampleSource m_source;
    bool m_sized = false; // m_frames known before the samples are made
};

} // namespace engine
