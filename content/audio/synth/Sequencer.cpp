/*
 * Turns text patterns into timed hits, then mixes those hits into a stereo buffer. AddTrack parses
 * a pattern once; Arrange repeats it over the song's steps and writes out a Score that names each
 * distinct sound by number. RenderRaw renders each number on first use, pans it into the mix and
 * echoes the sends; Render and RenderOnce differ only in how they end that buffer. Tracks must be
 * added, and swing and echo set, before a render, since these are read at that point.
 */
#include "content/audio/synth/Sequencer.h"

#include "content/audio/synth/Fx.h"
#include "content/audio/synth/Rng.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <tuple>

namespace content::synth {

// At 120 bpm with 4 steps a beat a step lasts 60 / 120 / 4 = 0.125 s, and 2 bars of 4 beats make
// 32 steps. The tempo and the steps per beat are divisors, so neither may be zero.
Sequencer::Sequencer(float bpm, int bars, int stepsPerBeat, int beatsPerBar)
    : m_stepSeconds(60.0f / bpm / static_cast<float>(stepsPerBeat)),
      m_steps(bars * beatsPerBar * stepsPerBeat)
{
}

// The space after each copy keeps its last token from joining the first of the next. Zero or fewer
// times gives an empty string.
std::string Repeat(std::string_view pattern, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += pattern;
        out += ' ';
    }
    return out;
}

// Each token moves the step on by one, whatever it holds, so the step count is the number of
// tokens. "a1 - . a1" gives an event at step 0 of length 2 and one at step 3 of length 1, and a
// pattern of 4 steps.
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
        // A bar mark ends a token just as a space does, so "a1|b1" is two steps. The token holds
        // at least one character, which the calls to back() below rely on.
        while (end < pattern.size() && pattern[end] != ' ' && pattern[end] != '\n' && pattern[end] != '|')
            ++end;
        std::string_view token = pattern.substr(i, end - i);
        i = end;

        if (token == ".") {
            ++step;
            continue;
        }
        if (token == "-") {
            // The hold lengthens an event only if that event reaches right up to this step. After
            // a rest, or at the start of the pattern, it passes as a rest.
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
        // The accent is taken off first, so what remains is only names joined by plus signs, and
        // it applies to the whole chord.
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
            // Without asserts an unknown name is dropped, but the event and its step stay, so the
            // rhythm does not shift.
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
    Track t(std::move(instrument));
    t.events = Parse(pattern, &t.patternSteps);
    t.options = options;
    assert(t.patternSteps > 0 && m_steps % t.patternSteps == 0 &&
           "a pattern that does not divide the song drifts");
    // Arrange advances by patternSteps, so a track of zero steps would keep it looping forever.
    if (t.patternSteps > 0)
        m_tracks.push_back(std::move(t));
}

// Worked out from the step number instead of by adding up steps, so rounding to frames does not
// build up over a song. With steps of 0.125 s and a swing of 0.33, step 3 falls at 0.375 + 0.041 =
// 0.416 s.
std::size_t Sequencer::StepFrame(int step) const
{
    float at = static_cast<float>(step) * m_stepSeconds;
    if (step % 2 == 1)
        at += swing * m_stepSeconds;
    return FramesFor(at);
}

std::size_t Sequencer::loopFrames() const { return StepFrame(m_steps); }

// Hits come out track by track, not in order of time. The same seed and tracks give the same
// score, which lets the whole render and the stream work from one list.
Sequencer::Score Sequencer::Arrange(std::uint64_t seed) const
{
    Score score;
    // Room for the sounds that ring past the end, so the buffers do not grow note by note.
    score.room = loopFrames() + FramesFor(6.0f);
    for (std::size_t ti = 0; ti < m_tracks.size(); ++ti) {
        const Track& track = m_tracks[ti];
        // Mixing in the track's number gives two tracks with the same pattern different seeds.
        const std::uint64_t trackSeed = Rng::Mix(seed, ti + 1);
        // Key: the notes, length, velocity in hundredths, variant.
        std::map<std::tuple<std::vector<float>, int, int, int>, std::size_t> rendered;
        int occurrence = 0;
        for (int base = 0; base < m_steps; base += track.patternSteps) {
            for (const Event& e : track.events) {
                const int step = base + e.step;
                // Parse emits events in rising step order, so once one lies past the end the rest
                // do too.
                if (step >= m_steps)
                    break;
                // A note held over the end is cut there. The key uses the cut length, so it does
                // not share a sound with its full-length repeats.
                const int length = std::min(e.length, m_steps - step);
                // The count runs on across repeats of the pattern and over all its notes. With 2
                // variants the hits go 0, 1, 0, 1, so a pattern of 3 notes swaps variants each
                // time round.
                const int variant = (occurrence++) % std::max(track.options.variants, 1);
                const auto key = std::make_tuple(e.frequencies, length,
                                                 static_cast<int>(std::lround(e.velocity * 100.0f)), variant);
                auto it = rendered.find(key);
                // The map is per track because instruments differ, while the sound numbers run on
                // across tracks.
                if (it == rendered.end())
                    it = rendered.emplace(key, score.sounds++).first;
                Hit hit;
                hit.at = StepFrame(step);
                hit.track = ti;
                hit.note.velocity = e.velocity;
                hit.note.length = static_cast<float>(length) * m_stepSeconds;
                hit.note.voices =
                    static_cast<int>(std::min<std::size_t>(e.frequencies.size(), Note::kMaxVoices));
                for (int k = 0; k < hit.note.voices; ++k)
                    hit.note.frequencies[static_cast<std::size_t>(k)] =
                        e.frequencies[static_cast<std::size_t>(k)];
                // The seed depends on track and variant, not on the hit, so hits that share a
                // sound number would render alike.
                hit.seed = Rng::Mix(trackSeed, static_cast<std::uint64_t>(variant) + 1);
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
    // Each distinct sound is made once, repeats reuse it.
    std::vector<Mono> sounds(score.sounds);
    // A separate flag marks a sound as made even if its render came out empty.
    std::vector<bool> made(score.sounds, false);
    Stereo mix(score.room);
    Stereo send;
    if (score.anyEcho)
        send.Resize(score.room);
    for (const Hit& hit : score.hits) {
        if (!made[hit.sound]) {
            sounds[hit.sound] = m_tracks[hit.track].instrument.Render(hit.note, hit.seed);
            made[hit.sound] = true;
        }
        const Mono& sound = sounds[hit.sound];
        MixInto(mix, sound, hit.at, hit.gain, hit.pan);
        if (hit.sendGain > 0.0f)
            MixInto(send, sound, hit.at, hit.sendGain, hit.pan);
    }
    if (score.anyEcho) {
        // With steps of 0.125 s and the default echo, the left delay is 3 steps or 0.375 s and the
        // right 3.5 steps or 0.4375 s.
        const float left = echo.steps * m_stepSeconds;
        const float right = (echo.steps + echo.spread) * m_stepSeconds;
        // Only the repeats: the dry send is already in the mix.
        TrimTail(send);
        Echo(send, left, right, echo.feedback, 1.0f, echo.damping, 0.0f);
        MixInto(mix, send, 0, 1.0f);
    }
    return mix;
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
