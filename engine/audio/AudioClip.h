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
//
// A streamed clip (music) keeps no samples: an AudioStream makes them while
// it plays, a little ahead of where its source reads (Window). It is meant
// for one source at a time; a source elsewhere in it makes the stream seek.

#include "engine/audio/AudioStream.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
    // Streamed: `open` makes the stream of its `frames` frames when the clip is first made.
    using StreamSource = std::function<std::unique_ptr<AudioStream>()>;
    AudioClip(std::string name, int channels, std::size_t frames, StreamSource open);
    ~AudioClip();
    // A sample from -1 to 1 (beyond is clipped) as the clip keeps it.
    static std::int16_t ToSample(float v);

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int frequency() const { return kSampleRate; }
    // Length in sample frames (one value per channel each).
    std::size_t frames() const
    {
        if (!m_lengthKnown)
            MakeNow();
        return m_frames;
    }
    float length() const { return static_cast<float>(frames()) / kSampleRate; }
    // The samples, frames * channels of them, full scale at +-32767. A
    // streamed clip makes them all and keeps them (tests and tools).
    const std::vector<std::int16_t>& data() const
    {
        Make();
        if (streamed() && m_samples.empty())
            KeepWhole();
        return m_samples;
    }
    bool streamed() const { return static_cast<bool>(m_openStream); }
    bool made() const { return !m_source && (!streamed() || m_stream); }
    // Synthesises a lazy clip now, while a scene loads, rather than when it
    // first plays; a streamed one opens its stream.
    void Make() const
    {
        if (m_source || (streamed() && !m_stream))
            MakeNow();
    }
    // Frames `first` to `first + count - 1` of a streamed clip, going round
    // past its end, interleaved: made now if they are not yet, with a block
    // more ahead of them. Valid until the next call.
    const std::int16_t* Window(std::size_t first, std::size_t count) const;
    // Frames made ahead of what a source has asked for.
    static constexpr std::size_t kStreamAhead = 4096;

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
    void KeepWhole() const;
    void ReadStream(std::size_t frames) const;

    std::string m_name;
    int m_channels;
    mutable std::size_t m_frames = 0;
    mutable std::vector<std::int16_t> m_samples;
    mutable SampleSource m_source;
    bool m_sized = false;               // m_frames given before the samples are made
    mutable bool m_lengthKnown = false; // given, or made
    StreamSource m_openStream;
    mutable std::unique_ptr<AudioStream> m_stream;
    mutable std::vector<std::int16_t> m_window; // frames from m_windowStart on
    mutable std::size_t m_windowStart = 0;      // a frame of the clip
    mutable std::size_t m_windowFrames = 0;
};

} // namespace engine
