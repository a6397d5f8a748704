/*
 * Holds a sound's 16-bit samples in one of three ways: handed over at construction, made by a
 * function on first use, or read from a stream through a sliding window. The first two end in
 * Keep, which sets samples and length together; a streamed clip fills m_window instead. Making
 * happens inside const methods on mutable members without a lock, so calls on one clip must not
 * overlap across threads.
 */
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
      m_sized(true), m_lengthKnown(true)
{
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
}

AudioClip::AudioClip(std::string name, int channels, std::size_t frames, StreamSource open)
    : m_name(std::move(name)), m_channels(channels), m_frames(frames), m_sized(true), m_lengthKnown(true),
      m_openStream(std::move(open))
{
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
}

AudioClip::~AudioClip() = default;

std::int16_t AudioClip::ToSample(float v)
{
    // Scaling by 32767 keeps the range symmetric: -1 gives -32767, never -32768, and 0.5 gives
    // 16383.5, rounded away from zero to 16384.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

void AudioClip::MakeNow() const
{
    if (streamed()) {
        m_stream = m_openStream();
        m_windowStart = m_windowFrames = 0;
        m_window.reserve(static_cast<std::size_t>(m_channels) * 4 * kStreamAhead);
        return;
    }
    // Taken out of the member first, so the clip counts as made from here on and whatever the
    // function captured is freed on return.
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
    m_lengthKnown = true;
}

void AudioClip::KeepWhole() const
{
    // Its own stream: the one that plays goes on undisturbed.
    const std::unique_ptr<AudioStream> whole = m_openStream();
    whole->Seek(0);
    m_samples.resize(m_frames * static_cast<std::size_t>(m_channels));
    whole->Read(m_samples.data(), m_frames);
}

void AudioClip::ReadStream(std::size_t frames) const
{
    const std::size_t ch = static_cast<std::size_t>(m_channels);
    const std::size_t have = m_windowFrames * ch;
    // The vector only grows; m_windowFrames, not its size, says how many frames are valid.
    if (m_window.size() < have + frames * ch)
        m_window.resize(have + frames * ch); // beyond the reserve only for an unusually long request
    m_stream->Read(m_window.data() + have, frames);
    m_windowFrames += frames;
}

// Slides the window so it begins at `first`. With 10000 frames in the clip and 5000 held from
// 9000, asking for 700 at 500 matches as 10500: offset 1500, 3500 frames kept, start wrapped to
// 500, and 1296 more read to reach 700 + 4096.
const std::int16_t* AudioClip::Window(std::size_t first, std::size_t count) const
{
    assert(streamed() && m_frames > 0);
    Make();
    const std::size_t ch = static_cast<std::size_t>(m_channels);
    first %= m_frames;
    // Where `first` falls in the window, which may run on past the clip's end.
    std::size_t offset = m_windowFrames + 1;
    // An offset equal to m_windowFrames still matches: all held frames are used up, but the stream
    // stands at exactly that frame and can read on without a seek. A new stream asked for frame 0
    // takes this path too, so it must open at the clip's start.
    for (const std::size_t at : {first, first + m_frames})
        if (at >= m_windowStart && at - m_windowStart <= m_windowFrames) {
            offset = at - m_windowStart;
            break;
        }
    if (offset > m_windowFrames) {
        // Somewhere else (a seek, a resume after a pause): start again there.
        m_stream->Seek(first);
        m_windowStart = first;
        m_windowFrames = 0;
        offset = 0;
    }
    // Drop what has been played, keep a block made ahead of what is asked for.
    if (offset > 0) {
        // The ranges may overlap; a forward copy is right because the destination lies before the
        // source.
        std::copy(m_window.begin() + static_cast<std::ptrdiff_t>(offset * ch),
                  m_window.begin() + static_cast<std::ptrdiff_t>(m_windowFrames * ch), m_window.begin());
        m_windowFrames -= offset;
        m_windowStart = (m_windowStart + offset) % m_frames;
    }
    if (m_windowFrames < count + kStreamAhead)
        ReadStream(count + kStreamAhead - m_windowFrames);
    return m_window.data();
}

} // namespace engine
