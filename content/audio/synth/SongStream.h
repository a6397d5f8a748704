#pragma once
// A music loop made while it plays: Sequencer::Render's loop, every sound
// that rings past its end laid over its start, made a block at a time as a
// clip's 16-bit samples (scaled by a mastering gain known beforehand), so
// that no more than a block of it is ever held.
//
// It keeps what sounds from block to block: the voices of the notes that
// ring, the echo's delay lines, and the ring-out of the pass before (what a
// whole loop lays over its start). From the second pass on the samples are
// Render's bit for bit. The first pass, and a pass after Seek, start from a
// warm-up: the echo's repeats of the last few seconds are made again, those
// from before are lost; the warm-up is long enough for what is lost to stay
// under a 16-bit step (a warm-up from the start of the piece loses nothing).

#include "content/audio/synth/Fx.h"
#include "content/audio/synth/Sequencer.h"
#include "engine/audio/AudioStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace content::synth {

class SongStream final : public engine::AudioStream
{
public:
    // `warmUpSeconds` below 0 picks one from the echo (see above); a huge one is exact.
    SongStream(std::shared_ptr<const Sequencer> song, std::uint64_t seed, float gain,
               float warmUpSeconds = -1.0f);
    // A piece played once (a jingle): RenderOnce's, cut to `frames`, its last
    // `fadeSeconds` faded out as FadeOut does; bit for bit, as nothing rings into it.
    struct Once
    {
        std::size_t frames = 0;
        float fadeSeconds = 0.0f;
    };
    SongStream(std::shared_ptr<const Sequencer> song, std::uint64_t seed, float gain, Once once);
    ~SongStream() override;

    std::size_t loopFrames() const { return m_loop; }
    // The loop frame the next Render starts at.
    std::size_t position() const { return m_position; }
    // Moves to `frame` of the loop (wrapped into it), making again what rings into it.
    void Seek(std::size_t frame) override;
    // The next `frames` frames as interleaved stereo 16-bit; the loop goes round at its end.
    void Read(std::int16_t* out, std::size_t frames) override;

    static constexpr std::size_t kBlock = 1024;

private:
    struct Hit;
    struct Sounding
    {
        std::size_t hit;
        Voice* voice;
    };
    // One run through the piece: its sounding notes and its echo.
    struct Pass
    {
        std::size_t at = 0;             // the next frame, from the pass's start
        std::size_t nextStart = 0;      // in m_byStart
        std::vector<Sounding> sounding; // in the mix's order
        std::optional<EchoLine> echoLeft, echoRight;
        bool live = false;
    };
    enum class Mode
    {
        Play,   // the mix: every note and the echo
        WarmUp, // the notes and the echo move on, unheard
        Send,   // only what goes into the echo
    };

    void Stop(Pass& pass);
    void Restart(Pass& pass, std::size_t at);
    // Frames [pass.at, pass.at + n) of the piece into m_left/m_right and the
    // send. Notes over before `sendFrom` (sending) or `dryFrom` are skipped;
    // the echo takes the send from `echoFrom` on.
    void Block(Pass& pass, std::size_t n, Mode mode, std::size_t echoFrom, std::size_t sendFrom,
               std::size_t dryFrom);
    // Brings `pass` to frame `to` of the piece, its echo from silence m_warmUp frames before.
    void WarmUp(Pass& pass, std::size_t to);
    // One past the send's last frame at or above TrimTail's floor.
    std::size_t LastLoudSend(std::size_t sendFrames);
    void Arrange(std::uint64_t seed, float warmUpSeconds);

    std::shared_ptr<const Sequencer> m_song;
    float m_gain;
    std::size_t m_loop = 0;
    std::size_t m_frames = 0; // of the piece, with all it rings on for
    std::size_t m_sendEnd = 0;
    std::size_t m_echoEnd = 0;
    std::size_t m_delayLeft = 0, m_delayRight = 0;
    std::size_t m_warmUp = 0;
    std::vector<Hit> m_hits;
    std::vector<std::size_t> m_byStart;                        // hits by first frame
    std::vector<std::vector<std::unique_ptr<Voice>>> m_voices; // a track's, made once
    std::vector<std::vector<Voice*>> m_free;                   // a track's not sounding
    Pass m_current, m_previous;
    std::size_t m_position = 0;
    std::optional<Once> m_once;
    float m_left[kBlock], m_right[kBlock];
    float m_sendLeft[kBlock], m_sendRight[kBlock];
    float m_voice[kBlock];
    float m_prevLeft[kBlock], m_prevRight[kBlock];
};

} // namespace content::synth
