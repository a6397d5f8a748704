#include "content/audio/synth/Sequencer.h"

#include "content/audio/synth/Fx.h"
#include "content/audio/synth/Rng.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace content::synth {

Sequencer::Sequencer(float bpm, int bars, int stepsPerBeat, int beatsPerBar)
    : m_stepSeconds(60.0f / bpm / static_cast<float>(stepsPerBeat)),
      m_steps(bars * beatsPerBar * stepsPerBeat)
{
}

std::string Repeat(std::string_view pattern, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += pattern;
        out += ' ';
    }
    return out;
}

std::vector<Sequencer::Event> Sequencer::Parse(std::string_view pattern, int* patternSteps)
{
    std::vector<Event> events;
    int step = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        while (i < pattern.size() && (pattern[i] == ' ' || pattern[i] == '\n' || pattern[i] == '|'))
            ++i;
        if (i >= pattern.size())
            break;
        std::size_t end = i;
        while (end < pattern.size() && pattern[end] != ' ' && pattern[end] != '\n' && pattern[end] != '|')
            ++end;
        std::string_view token = pattern.substr(i, end - i);
        i = end;

        if (token == ".") {
            ++step;
            continue;
        }
        if (token == "-") {
            if (!events.empty() && events.back().step + events.back().length == step)
                ++events.back().length;
            ++step;
            continue;
        }
        Event e;
        e.step = step++;
        if (token == "x" || token == "X" || token == "o") {
            e.velocity = token == "X" ? 1.0f : (token == "o" ? 0.45f : 0.8f);
            events.push_back(e);
            continue;
        }
        if (token.back() == '!') {
            e.velocity = 1.0f;
            token.remove_suffix(1);
        } else if (token.back() == '?') {
            e.velocity = 0.45f;
            token.remove_suffix(1);
        }
        while (!token.empty()) {
            const std::size_t plus = token.find('+');
            const std::string_view name = token.substr(0, plus);
            const auto f = NoteFrequency(name);
            assert(f && "not a note name in a pattern");
            if (f)
                e.frequencies.push_back(*f);
            token = plus == std::string_view::npos ? std::string_view() : token.substr(plus + 1);
        }
        assert(e.frequencies.size() <= static_cast<std::size_t>(Note::kMaxVoices) &&
               "a chord of too many notes");
        events.push_back(e);
    }
    if (patternSteps)
        *patternSteps = step;
    return events;
}

void Sequencer::AddTrack(Instrument instrument, std::string_view pattern, TrackOptions options)
{
    Track t{std::move(instrument)};
    t.events = Parse(pattern, &t.patternSteps);
    t.options = options;
    assert(t.patternSteps > 0 && m_steps % t.patternSteps == 0 &&
           "a pattern that does not divide the song drifts");
    if (t.patternSteps > 0)
        m_tracks.push_back(std::move(t));
}

std::size_t Sequencer::StepFrame(int step) const
{
    float at = static_cast<float>(step) * m_stepSeconds;
    if (step % 2 == 1)
        at += swing * m_stepSeconds;
    return FramesFor(at);
}

std::size_t Sequencer::loopFrames() const { return StepFrame(m_steps); }

Sequencer::Score Sequencer::Arrange(std::uint64_t seed) const
{
    Score score;
    // Room for the sounds that ring past the end, so the buffers do not grow note by note.
    score.room = loopFrames() + FramesFor(6.0f);
    for (std::size_t ti = 0; ti < m_tracks.size(); ++ti) {
        const Track& track = m_tracks[ti];
        const std::uint64_t trackSeed = Rng::Mix(seed, ti + 1);
        // Key: the notes, length, velocity in hundredths, variant.
        std::map<std::tuple<std::vector<float>, int, int, int>, std::size_t> rendered;
        int occurrence = 0;
        for (int base = 0; base < m_steps; base += track.patternSteps) {
            for (const Event& e : track.events) {
                const int step = base + e.step;
                if (step >= m_steps)
                    break;
                const int length = std::min(e.length, m_steps - step);
                const int variant = (occurrence++) % std::max(track.options.variants, 1);
                const auto key = std::make_tuple(e.frequencies, length,
                                                 static_cast<int>(std::lround(e.velocity * 100.0f)), variant);
                auto it = rendered.find(key);
                if (it == rendered.end()) {
                    Note note;
                    note.velocity = e.velocity;
                    note.length = static_cast<float>(length) * m_stepSeconds;
                    note.voices =
                        static_cast<int>(std::min<std::size_t>(e.frequencies.size(), Note::kMaxVoices));
                    for (int k = 0; k < note.voices; ++k)
                        note.frequencies[static_cast<std::size_t>(k)] =
                            e.frequencies[static_cast<std::size_t>(k)];
                    const std::uint64_t hitSeed =
                        Rng::Mix(trackSeed, static_cast<std::uint64_t>(variant) + 1);
                    score.sounds.push_back(track.instrument.Render(note, hitSeed));
                    it = rendered.emplace(key, score.sounds.size() - 1).first;
                }
                Hit hit;
                hit.at = StepFrame(step);
                hit.sound = it->second;
                hit.gain = track.options.gain;
                hit.pan = track.options.pan;
                if (track.options.echo > 0.0f) {
                    hit.sendGain = track.options.gain * track.options.echo;
                    score.anyEcho = true;
                }
                score.hits.push_back(hit);
            }
        }
    }
    return score;
}

Stereo Sequencer::RenderRaw(std::uint64_t seed) const
{
    const Score score = Arrange(seed);
    Stereo mix(score.room);
    Stereo send;
    if (score.anyEcho)
        send.Resize(score.room);
    for (const Hit& hit : score.hits) {
        const Mono& sound = score.sounds[hit.sound];
        MixInto(mix, sound, hit.at, hit.gain, hit.pan);
        if (hit.sendGain > 0.0f)
            MixInto(send, sound, hit.at, hit.sendGain, hit.pan);
    }
    if (score.anyEcho) {
        const float left = echo.steps * m_stepSeconds;
        const float right = (echo.steps + echo.spread) * m_stepSeconds;
        // Only the repeats: the dry send is already in the mix.
        TrimTail(send);
        Echo(send, left, right, echo.feedback, 1.0f, echo.damping, 0.0f);
        MixInto(mix, send, 0, 1.0f);
    }
    return mix;
}

namespace {

// The piece as RenderRaw makes it (every hit, then the echo's repeats, before
// the loop is laid over its start), a block at a time and with the same sums
// in the same order, so the same samples bit for bit.
class RawBlocks
{
public:
    RawBlocks(Sequencer::Score score, const EchoOptions& echo, float stepSeconds) : m_score(std::move(score))
    {
        m_frames = m_score.room;
        for (const Sequencer::Hit& hit : m_score.hits)
            m_frames = std::max(m_frames, hit.at + m_score.sounds[hit.sound].size());
        if (!m_score.anyEcho)
            return;
        const std::size_t dl = FramesFor(echo.steps * stepSeconds);
        const std::size_t dr = FramesFor((echo.steps + echo.spread) * stepSeconds);
        assert(dl > 0 && dr > 0 && "an echo without a delay");
        m_left.emplace(dl, echo.feedback, 1.0f, echo.damping, 0.0f);
        m_right.emplace(dr, echo.feedback, 1.0f, echo.damping, 0.0f);
        // TrimTail: the send ends after its last sound above -80 dB and 10 ms more.
        std::size_t sendFrames = m_score.room;
        for (const Sequencer::Hit& hit : m_score.hits)
            if (hit.sendGain > 0.0f)
                sendFrames = std::max(sendFrames, hit.at + m_score.sounds[hit.sound].size());
        m_sendEnd = std::min(sendFrames, LastLoudSend(sendFrames) + FramesFor(0.01f));
        m_echoEnd = m_sendEnd + std::max(EchoTail(dl, echo.feedback), EchoTail(dr, echo.feedback));
        m_frames = std::max(m_frames, m_echoEnd);
    }

    std::size_t frames() const { return m_frames; }

    // The next `n` frames (n at most kBlock) into `left` and `right`.
    void Next(float* left, float* right, std::size_t n)
    {
        assert(n <= kBlock);
        const std::size_t from = m_at;
        m_at += n;
        std::fill(left, left + n, 0.0f);
        std::fill(right, right + n, 0.0f);
        MixHits(left, right, from, n, false);
        if (!m_score.anyEcho || from >= m_echoEnd)
            return;
        MixHits(m_sendLeft, m_sendRight, from, n, true);
        for (std::size_t i = 0; i < n && from + i < m_echoEnd; ++i) {
            const bool sent = from + i < m_sendEnd;
            // MixInto's gain of 1, as the whole render adds the repeats.
            left[i] += m_left->Process(sent ? m_sendLeft[i] : 0.0f) * 1.0f;
            right[i] += m_right->Process(sent ? m_sendRight[i] : 0.0f) * 1.0f;
        }
    }

    static constexpr std::size_t kBlock = 4096;

private:
    // Adds the hits sounding in frames [from, from + n), in the score's order, as MixInto does.
    void MixHits(float* left, float* right, std::size_t from, std::size_t n, bool send)
    {
        if (send) {
            std::fill(left, left + n, 0.0f);
            std::fill(right, right + n, 0.0f);
        }
        const std::size_t to = from + n;
        for (const Sequencer::Hit& hit : m_score.hits) {
            const float gain = send ? hit.sendGain : hit.gain;
            if (send && gain <= 0.0f)
                continue;
            const Mono& sound = m_score.sounds[hit.sound];
            const std::size_t a = std::max(from, hit.at);
            const std::size_t b = std::min(to, hit.at + sound.size());
            if (a >= b)
                continue;
            const float p = std::clamp(hit.pan, -1.0f, 1.0f);
            const float gl = gain * std::min(1.0f, 1.0f - p);
            const float gr = gain * std::min(1.0f, 1.0f + p);
            for (std::size_t t = a; t < b; ++t) {
                left[t - from] += sound[t - hit.at] * gl;
                right[t - from] += sound[t - hit.at] * gr;
            }
        }
    }

    // One past the send's last frame at or above TrimTail's floor, on either side;
    // made a block at a time from the end back.
    std::size_t LastLoudSend(std::size_t sendFrames)
    {
        constexpr float kFloor = 1e-4f;
        for (std::size_t end = sendFrames; end > 0;) {
            const std::size_t n = std::min(end, kBlock);
            MixHits(m_sendLeft, m_sendRight, end - n, n, true);
            for (std::size_t i = n; i > 0; --i)
                if (std::fabs(m_sendLeft[i - 1]) >= kFloor || std::fabs(m_sendRight[i - 1]) >= kFloor)
                    return end - n + i;
            end -= n;
        }
        return 0;
    }

    Sequencer::Score m_score;
    std::size_t m_frames = 0;
    std::size_t m_at = 0;
    std::size_t m_sendEnd = 0;
    std::size_t m_echoEnd = 0;
    std::optional<EchoLine> m_left, m_right;
    float m_sendLeft[kBlock];
    float m_sendRight[kBlock];
};

} // namespace

std::vector<std::int16_t> Sequencer::RenderClip(std::uint64_t seed, float gain, std::size_t blockFrames) const
{
    const std::size_t loop = loopFrames();
    const auto raw = std::make_unique<RawBlocks>(Arrange(seed), echo, m_stepSeconds);
    const std::size_t total = raw->frames();
    // The start stays in floats until what rings on past the end is laid over it (WrapTail).
    const std::size_t headFrames = std::min(loop, total > loop ? total - loop : 0);
    Stereo head(headFrames);
    std::vector<std::int16_t> out(2 * loop);
    const std::size_t block = std::clamp<std::size_t>(blockFrames, 1, RawBlocks::kBlock);
    std::vector<float> left(block), right(block);
    for (std::size_t from = 0; from < total; from += block) {
        const std::size_t n = std::min(block, total - from);
        raw->Next(left.data(), right.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t t = from + i;
            if (t < headFrames) {
                head.left[t] = left[i];
                head.right[t] = right[i];
            } else if (t < loop) {
                out[2 * t] = engine::AudioClip::ToSample(left[i] * gain);
                out[2 * t + 1] = engine::AudioClip::ToSample(right[i] * gain);
            } else {
                head.left[t % loop] += left[i];
                head.right[t % loop] += right[i];
            }
        }
    }
    for (std::size_t t = 0; t < headFrames; ++t) {
        out[2 * t] = engine::AudioClip::ToSample(head.left[t] * gain);
        out[2 * t + 1] = engine::AudioClip::ToSample(head.right[t] * gain);
    }
    return out;
}

Stereo Sequencer::Render(std::uint64_t seed) const
{
    Stereo s = RenderRaw(seed);
    WrapTail(s, loopFrames());
    return s;
}

Stereo Sequencer::RenderOnce(std::uint64_t seed) const
{
    Stereo s = RenderRaw(seed);
    TrimTail(s, 1e-3f, 0.05f); // the last echoes under -60 dB go
    return s;
}

} // namespace content::synth
