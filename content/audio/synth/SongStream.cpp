/*
 * Plays a song in small blocks of 16-bit stereo, adding notes in the same order as the whole
 * render. Arrange, run once by the constructors, measures every hit, makes the voices and sets the
 * echo's limits; Seek then brings the passes to a position and Read runs on from there. A pass is
 * one run through the song: the current one plays while the previous one rings out over its start.
 * Both draw on the same voice pools and scratch buffers, so the result of one Block call must be
 * used before the next.
 */
#include "content/audio/synth/SongStream.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace content::synth {

struct SongStream::Hit
{
    std::size_t at = 0;
    std::size_t frames = 0;
    std::size_t track = 0;
    Note note;
    std::uint64_t seed = 0;
    float gainLeft = 0.0f, gainRight = 0.0f; // as MixInto pans
    float sendLeft = 0.0f, sendRight = 0.0f;
    bool sends = false;
    std::size_t end() const { return at + frames; }
};

namespace {

// As a limit in Block no hit ends after it, which switches that use of hits off; as a warm-up
// length it means from the very start.
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

} // namespace

// Only one earlier pass can ring on, so the tail must be shorter than the loop. The tail counts at
// least the 6 s of room in the score, so the assert also asks for a loop longer than that.
SongStream::SongStream(std::shared_ptr<const Sequencer> song, std::uint64_t seed, float gain,
                       float warmUpSeconds)
    : m_song(std::move(song)), m_gain(gain)
{
    Arrange(seed, warmUpSeconds);
    assert(m_frames - m_loop < m_loop && "a loop that rings on for longer than itself");
    Seek(0);
}

SongStream::SongStream(std::shared_ptr<const Sequencer> song, std::uint64_t seed, float gain, Once once)
    : m_song(std::move(song)), m_gain(gain), m_once(once)
{
    Arrange(seed, -1.0f);
    // Set after Arrange, which fills in the sequencer's own loop length. It must be above zero,
    // since Seek takes a remainder by it.
    m_loop = once.frames;
    Seek(0);
}

// The order matters: LastLoudSend plays the sends through Block, so the hits, their sorted index
// and the voices must be ready before the echo's limits are found.
void SongStream::Arrange(std::uint64_t seed, float warmUpSeconds)
{
    const Sequencer& s = *m_song;
    const Sequencer::Score score = s.Arrange(seed);
    m_loop = s.loopFrames();
    m_frames = score.room;
    std::size_t sendFrames = score.room;
    // A voice a track to learn each note's length.
    std::vector<std::unique_ptr<Voice>> probes(s.tracks());
    m_hits.reserve(score.hits.size());
    for (const Sequencer::Hit& h : score.hits) {
        Hit hit;
        hit.at = h.at;
        hit.track = h.track;
        hit.note = h.note;
        hit.seed = h.seed;
        if (!probes[h.track])
            probes[h.track] = s.instrument(h.track).NewVoice();
        // The length is read only after Start, because it belongs to the note just started. One
        // probe serves all of a track's hits in turn.
        probes[h.track]->Start(h.note, h.seed);
        hit.frames = probes[h.track]->frames();
        const float p = std::clamp(h.pan, -1.0f, 1.0f);
        // Panning only turns down the far side: a pan of 0.5 gives left 0.5 and right 1 times the
        // gain, and the centre leaves both at full gain.
        hit.gainLeft = h.gain * std::min(1.0f, 1.0f - p);
        hit.gainRight = h.gain * std::min(1.0f, 1.0f + p);
        hit.sends = h.sendGain > 0.0f;
        hit.sendLeft = h.sendGain * std::min(1.0f, 1.0f - p);
        hit.sendRight = h.sendGain * std::min(1.0f, 1.0f + p);
        m_frames = std::max(m_frames, hit.end());
        if (hit.sends)
            sendFrames = std::max(sendFrames, hit.end());
        m_hits.push_back(hit);
    }
    m_byStart.resize(m_hits.size());
    for (std::size_t i = 0; i < m_byStart.size(); ++i)
        m_byStart[i] = i;
    // m_hits keeps the mix order, which Block needs when it adds notes up; this index gives the
    // order of starting. The stable sort keeps hits on the same frame in mix order.
    std::stable_sort(m_byStart.begin(), m_byStart.end(),
                     [this](std::size_t a, std::size_t b) { return m_hits[a].at < m_hits[b].at; });

    // Voices a track needs at once, for two passes (the ring-out of one over the start of the next).
    m_voices.resize(s.tracks());
    m_free.resize(s.tracks());
    for (std::size_t t = 0; t < s.tracks(); ++t) {
        std::vector<std::pair<std::size_t, int>> edges;
        for (const Hit& h : m_hits)
            if (h.track == t && h.frames > 0) {
                edges.emplace_back(h.at, 1);
                edges.emplace_back(h.end(), -1);
            }
        // At the same frame -1 sorts before +1, so a note that ends at frame 100 and one that
        // starts there count as one voice, not two.
        std::sort(edges.begin(), edges.end());
        int now = 0, most = 0;
        for (const auto& e : edges)
            most = std::max(most, now += e.second);
        for (int i = 0; i < 2 * most; ++i)
            m_voices[t].push_back(s.instrument(t).NewVoice());
        for (const auto& v : m_voices[t])
            m_free[t].push_back(v.get());
    }
    // A pass starts a hit at most once, so this capacity spares the insertions in Block from
    // allocating during playback.
    for (Pass* pass : {&m_current, &m_previous})
        pass->sounding.reserve(m_hits.size());

    if (score.anyEcho) {
        const EchoOptions& echo = s.echo;
        m_delayLeft = FramesFor(echo.steps * s.stepSeconds());
        m_delayRight = FramesFor((echo.steps + echo.spread) * s.stepSeconds());
        assert(m_delayLeft > 0 && m_delayRight > 0 && "an echo without a delay");
        // A piece played once has no pass before it ringing on.
        for (Pass* pass : {&m_current, &m_previous})
            if (pass == &m_current || !m_once) {
                pass->echoLeft.emplace(m_delayLeft, echo.feedback, 1.0f, echo.damping, 0.0f);
                pass->echoRight.emplace(m_delayRight, echo.feedback, 1.0f, echo.damping, 0.0f);
            }
        // As the whole render trims the send after its last sound above -80 dB, and 10 ms more.
        m_sendEnd = std::min(sendFrames, LastLoudSend(sendFrames) + FramesFor(0.01f));
        m_echoEnd =
            m_sendEnd + std::max(EchoTail(m_delayLeft, echo.feedback), EchoTail(m_delayRight, echo.feedback));
        m_frames = std::max(m_frames, m_echoEnd);
        // Long enough for the repeats it does not make again to fall 80 dB.
        const float fb = std::clamp(echo.feedback, 0.0f, 0.95f);
        // With a feedback of 0.35 this is log(0.0001) / log(0.35) = 8.8, rounded up to 9 repeats
        // of the longer delay. No feedback leaves a single repeat.
        const float repeats = fb <= 0.0f ? 1.0f : std::ceil(std::log(1e-4f) / std::log(fb));
        // A negative time asks for the length worked out above, a huge one for a warm-up from the
        // song's start, and others are taken as given.
        m_warmUp = warmUpSeconds < 0.0f
                       ? static_cast<std::size_t>(repeats) * std::max(m_delayLeft, m_delayRight)
                   : warmUpSeconds > 1e5f ? kNever
                                          : FramesFor(warmUpSeconds);
    }
}

SongStream::~SongStream() = default;

// Hands the voices back to their tracks' pools. Dropping the list without this would leave later
// notes without voices.
void SongStream::Stop(Pass& pass)
{
    for (const Sounding& s : pass.sounding)
        m_free[m_hits[s.hit].track].push_back(s.voice);
    pass.sounding.clear();
    pass.live = false;
}

// Hits that began before `at` are passed over and stay silent, so callers pick a frame early
// enough for every note they need. The echo lines are emptied so nothing from an earlier place
// leaks in.
void SongStream::Restart(Pass& pass, std::size_t at)
{
    Stop(pass);
    pass.at = at;
    pass.nextStart = static_cast<std::size_t>(
        std::lower_bound(m_byStart.begin(), m_byStart.end(), at,
                         [this](std::size_t hit, std::size_t frame) { return m_hits[hit].at < frame; }) -
        m_byStart.begin());
    if (pass.echoLeft) {
        pass.echoLeft->Clear();
        pass.echoRight->Clear();
    }
    pass.live = true;
}

// Makes the pass's next n frames in the scratch buffers and moves it on. Play mixes the dry sound,
// the sends and the echo; WarmUp leaves out the dry mix; Send leaves out the echo as well. A hit
// is started only if it feeds the echo after sendFrom or sounds after dryFrom, and the echo runs
// from echoFrom.
void SongStream::Block(Pass& pass, std::size_t n, Mode mode, std::size_t echoFrom, std::size_t sendFrom,
                       std::size_t dryFrom)
{
    assert(n <= kBlock);
    const std::size_t from = pass.at;
    const std::size_t to = from + n;
    std::fill(m_left, m_left + n, 0.0f);
    std::fill(m_right, m_right + n, 0.0f);
    std::fill(m_sendLeft, m_sendLeft + n, 0.0f);
    std::fill(m_sendRight, m_sendRight + n, 0.0f);
    // Notes that start in the block, where the mix adds them.
    while (pass.nextStart < m_byStart.size() && m_hits[m_byStart[pass.nextStart]].at < to) {
        const std::size_t index = m_byStart[pass.nextStart++];
        const Hit& h = m_hits[index];
        if (!((h.sends && h.end() > sendFrom) || h.end() > dryFrom))
            continue; // over before it counts
        std::vector<Voice*>& free = m_free[h.track];
        assert(!free.empty() && "more notes at once than the voices made for them");
        if (free.empty())
            continue;
        Voice* voice = free.back();
        free.pop_back();
        voice->Start(h.note, h.seed);
        // Sounding notes are kept in mix order, not in order of starting. Float sums depend on
        // their order, so another one could change the last bits against the whole render.
        const auto at = std::upper_bound(pass.sounding.begin(), pass.sounding.end(), index,
                                         [](std::size_t i, const Sounding& s) { return i < s.hit; });
        pass.sounding.insert(at, {index, voice});
    }
    for (std::size_t k = 0; k < pass.sounding.size();) {
        const Sounding s = pass.sounding[k];
        const Hit& h = m_hits[s.hit];
        // The part of the hit inside the block. For frames 1000 to 1256 and a hit from 1100 to
        // 1200, it renders 100 frames at offset 100, and the voice is freed below.
        const std::size_t a = std::max(from, h.at);
        const std::size_t b = std::min(to, h.end());
        if (a < b) {
            const std::size_t count = b - a;
            const std::size_t off = a - from;
            // Rendered even when the samples go unused, because that is what moves the voice on to
            // its next frame.
            s.voice->Render(m_voice, count);
            if (mode == Mode::Play)
                for (std::size_t i = 0; i < count; ++i) {
                    m_left[off + i] += m_voice[i] * h.gainLeft;
                    m_right[off + i] += m_voice[i] * h.gainRight;
                }
            if (h.sends)
                for (std::size_t i = 0; i < count; ++i) {
                    m_sendLeft[off + i] += m_voice[i] * h.sendLeft;
                    m_sendRight[off + i] += m_voice[i] * h.sendRight;
                }
        }
        if (h.end() <= to) {
            m_free[h.track].push_back(s.voice);
            // The next note moves into place k, so k stays put here.
            pass.sounding.erase(pass.sounding.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
    if (mode != Mode::Send && pass.echoLeft)
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t t = from + i;
            if (t >= m_echoEnd)
                break;
            if (t < echoFrom)
                continue;
            // Past the trimmed end of the send the lines are fed silence but still run, so their
            // repeats die away up to m_echoEnd.
            const bool sent = t < m_sendEnd;
            const float l = pass.echoLeft->Process(sent ? m_sendLeft[i] : 0.0f);
            const float r = pass.echoRight->Process(sent ? m_sendRight[i] : 0.0f);
            // MixInto's gain of 1, as the whole render adds the repeats.
            m_left[i] += l * 1.0f;
            m_right[i] += r * 1.0f;
        }
    pass.at = to;
}

// Leaves the pass at `to` as if it had played up to there, apart from echo older than the warm-up.
// With `to` at 100000 and a warm-up of 60000, `from` is 40000: a sending note from 30000 to 45000
// moves the start back to 30000. If no note matters, the pass simply restarts at `to`.
void SongStream::WarmUp(Pass& pass, std::size_t to)
{
    const std::size_t from = m_warmUp != kNever && to > m_warmUp ? to - m_warmUp : 0;
    // The notes that still sound at `to`, and those that feed the echo after `from`, from their starts.
    std::size_t start = to;
    for (const Hit& h : m_hits)
        if (h.at < to && (h.end() > to || (h.sends && h.end() > from)))
            start = std::min(start, h.at);
    Restart(pass, start);
    while (pass.at < to)
        Block(pass, std::min(kBlock, to - pass.at), Mode::WarmUp, from, from, to);
}

// Returns the frame after the last one where the summed sends reach the floor, or 0 if none does.
// With a loop of 10 s the search begins at 10 s, then 6, 2 and 0, and stops at the first stretch
// with a loud frame. It borrows m_current, so it must run before Seek sets that pass up.
std::size_t SongStream::LastLoudSend(std::size_t sendFrames)
{
    constexpr float kFloor = 1e-4f; // TrimTail's
    // Most likely in what rings on past the loop's end; else further back, a few seconds at a time.
    const std::size_t step = FramesFor(4.0f);
    for (std::size_t from = std::min(m_loop, sendFrames - 1);; from = from > step ? from - step : 0) {
        std::size_t start = from;
        for (const Hit& h : m_hits)
            if (h.sends && h.at < sendFrames && h.end() > from)
                start = std::min(start, h.at);
        Restart(m_current, start);
        std::size_t last = 0;
        while (m_current.at < sendFrames) {
            const std::size_t at = m_current.at;
            const std::size_t n = std::min(kBlock, sendFrames - at);
            Block(m_current, n, Mode::Send, kNever, from, kNever);
            // Frames before `from` are rendered only to bring the voices along; hits that ended by
            // then were skipped, so the sums there are incomplete.
            for (std::size_t i = 0; i < n; ++i)
                if (at + i >= from &&
                    (std::fabs(m_sendLeft[i]) >= kFloor || std::fabs(m_sendRight[i]) >= kFloor))
                    last = at + i + 1;
        }
        Stop(m_current);
        if (last > 0 || from == 0)
            return last;
    }
}

// The previous pass is at the same place one loop later. With a loop of 480000 frames and a pass
// of 600000, seeking to 50000 puts it at 530000, still ringing; at 150000 it would be at 630000,
// so it is stopped.
void SongStream::Seek(std::size_t frame)
{
    m_position = frame % m_loop;
    WarmUp(m_current, m_position);
    if (!m_once && m_loop + m_position < m_frames)
        WarmUp(m_previous, m_loop + m_position);
    else
        Stop(m_previous);
}

void SongStream::Read(std::int16_t* out, std::size_t frames)
{
    for (std::size_t done = 0; done < frames;) {
        // A block ends at the loop's end at the latest, so the turn to a new pass falls exactly
        // between two blocks.
        const std::size_t n = std::min({kBlock, frames - done, m_loop - m_position});
        // Noted before the block, since the pass may stop within it while its last samples still
        // have to be mixed.
        const bool ringing = m_previous.live;
        if (ringing) {
            Block(m_previous, n, Mode::Play, 0, 0, 0);
            // Copied aside because the current pass's block overwrites the same buffers.
            std::copy_n(m_left, n, m_prevLeft);
            std::copy_n(m_right, n, m_prevRight);
            if (m_previous.at >= m_frames)
                Stop(m_previous);
        }
        Block(m_current, n, Mode::Play, 0, 0, 0);
        std::int16_t* o = out + 2 * done;
        const std::size_t fade = m_once ? std::min(FramesFor(m_once->fadeSeconds), m_loop) : 0;
        for (std::size_t i = 0; i < n; ++i) {
            // WrapTail's order: the pass, then what the pass before rings on with.
            float l = m_left[i], r = m_right[i];
            if (ringing) {
                l += m_prevLeft[i];
                r += m_prevRight[i];
            }
            // FadeOut's: the frame `k` before the last is scaled by k / fade.
            if (const std::size_t k = m_loop - 1 - (m_position + i); k < fade) {
                l *= static_cast<float>(k) / static_cast<float>(fade);
                r *= static_cast<float>(k) / static_cast<float>(fade);
            }
            o[2 * i] = engine::AudioClip::ToSample(l * m_gain);
            o[2 * i + 1] = engine::AudioClip::ToSample(r * m_gain);
        }
        done += n;
        m_position += n;
        if (m_position == m_loop) {
            // Round again: this pass rings on over the start of a new one.
            std::swap(m_current, m_previous);
            // After the swap this is the older pass; restarting it gives back the voices it still
            // holds. The other keeps counting frames beyond m_loop, where its tail lies.
            Restart(m_current, 0);
            m_position = 0;
        }
    }
}

} // namespace content::synth
