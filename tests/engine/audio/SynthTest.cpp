// The synthesis toolkit: determinism under a seed, pitch, envelopes,
// filters, effects and the step sequencer.

#include "content/audio/Effects.h"
#include "content/audio/Sounds.h"
#include "content/audio/synth/Adsr.h"
#include "content/audio/synth/Drums.h"
#include "content/audio/synth/Fx.h"
#include "content/audio/synth/Note.h"
#include "content/audio/synth/OnePole.h"
#include "content/audio/synth/Oscillator.h"
#include "content/audio/synth/Patch.h"
#include "content/audio/synth/Sequencer.h"
#include "content/audio/synth/SongStream.h"
#include "content/audio/synth/Svf.h"
#include "content/audio/synth/Sweep.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace content::synth;

namespace {

// Each sound is made twice from one seed and once from the next, so hidden state between calls
// fails the first check and a generator that ignores its seed fails the second.
TEST(SynthDeterminism, TheSameSeedMakesTheSameSoundAndAnotherSeedAnother)
{
    EXPECT_EQ(content::sfx::HitHeavy(7), content::sfx::HitHeavy(7));
    EXPECT_NE(content::sfx::HitHeavy(7), content::sfx::HitHeavy(8));
    EXPECT_EQ(Snare(0.8f, 3), Snare(0.8f, 3));
    EXPECT_NE(Snare(0.8f, 3), Snare(0.8f, 4));

    // Every call builds a new Sequencer, so nothing can carry over from one render to the next.
    // The song's seed comes in only at Render, and each instrument is handed its own `hit` value.
    auto song = [](std::uint64_t seed) {
        Sequencer s(150.0f, 1);
        s.AddTrack([](const Note& n, std::uint64_t hit) { return HiHat(n.velocity, hit); }, "x x X x");
        s.AddTrack([](const Note& n, std::uint64_t hit) { return Patch{}.Render(n, hit); }, "a2 - c3+e3 .",
                   {0.5f, 0.3f, 0.4f});
        return s.Render(seed);
    };
    const Stereo a = song(11), b = song(11), c = song(12);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_NE(a.left, c.left);
}

// The registered set is the same in every context: each sound's seed is its own.
TEST(SynthDeterminism, RegisteredSoundsAreTheSameInEveryRun)
{
    // Filled on the first run and compared on the second. It holds its own samples because the
    // engine and clip of the first run are gone by then.
    std::vector<std::int16_t> first;
    for (int run = 0; run < 2; ++run) {
        engine::Engine e;
        content::RegisterSounds();
        const auto clip = engine::Resources::Load<engine::AudioClip>("Audio/SFX/swing_2");
        ASSERT_NE(clip, nullptr);
        if (run == 0)
            first = clip->data();
        else
            EXPECT_EQ(clip->data(), first);
    }
    engine::Engine e;
    content::RegisterSounds();
    EXPECT_NE(engine::Resources::Load<engine::AudioClip>("Audio/SFX/swing_1")->data(), first);
}

// Counts a sample below zero followed by one at or above it. A wave that starts at zero gets no
// count for its first rise, which is one reason callers allow an error of 1. Empty and one-sample
// input give 0.
int RisingZeroCrossings(const Mono& s)
{
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        n += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return n;
}

TEST(SynthOscillator, EveryWaveSoundsAtItsPitchWithinFullScale)
{
    // The buffer holds one second, so the number of rising crossings is the frequency in hertz.
    for (const Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        SCOPED_TRACE(static_cast<int>(w));
        for (const bool block : {false, true}) {
            Oscillator o(w, 1, 0.1f);
            // Starting from zeros lets the block path, which is handed the buffer, be held to the
            // same three checks as the path that makes one sample at a time.
            Mono s(kRate, 0.0f);
            if (block)
                o.Add(s.data(), s.size(), 441.0f, 1.0f);
            else
                for (float& v : s)
                    v = o.Next(441.0f);
            EXPECT_NEAR(RisingZeroCrossings(s), 441, 1);
            EXPECT_LE(Peak(s), 1.1f);
            EXPECT_GE(Peak(s), 0.9f);
        }
    }
    Oscillator noise(Wave::Noise, 5);
    Mono s(kRate);
    double sum = 0;
    for (float& v : s)
        sum += v = noise.Next(0.0f);
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_NEAR(sum / kRate, 0.0, 0.02);
    // Noise spread evenly over -1 to 1 has a mean of 0 and an RMS of 1/sqrt(3), about 0.577. Noise
    // that only flipped between -1 and 1 would pass the peak and mean checks but have an RMS of 1.
    EXPECT_NEAR(Rms(s), 1.0f / std::sqrt(3.0f), 0.02f); // uniform noise
}

TEST(SynthEnvelope, AdsrAndSweepShapes)
{
    const Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case
    {
        // `t` counts from the start of the note and `gate` is how long it is held, both in
        // seconds.
        float t, gate, level;
    };
    // With the gate at 1 s the level climbs for 0.1 s, falls to 0.5 by 0.3 s and stays there until
    // let go. At 1.2 s half of the 0.4 s release has passed and the level is 0.125, a quarter of
    // the sustain level: the release is curved, as a straight one would give 0.25.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},   {0.05f, 1.0f, 0.5f},  {0.1f, 1.0f, 1.0f}, {0.3f, 1.0f, 0.5f},
        {0.9f, 1.0f, 0.5f},   {1.2f, 1.0f, 0.125f}, {1.4f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f},
        {0.05f, 0.05f, 0.5f}, // let go during the attack: released from where it was
    };
    for (const Case& c : cases)
        EXPECT_NEAR(env.At(c.t, c.gate), c.level, 1e-4f) << c.t << " held " << c.gate;
    // The length is the held time plus the release: 1.0 + 0.4.
    EXPECT_FLOAT_EQ(env.Length(1.0f), 1.4f);
    EXPECT_FLOAT_EQ(Adsr::Percussive(0.3f).Length(0.0f), 0.302f);

    const Sweep down{800.0f, 200.0f, 1.0f};
    EXPECT_FLOAT_EQ(down.At(0.0f), 800.0f);
    // The sweep moves by equal ratios: 800 * (200 / 800)^0.5 = 400, where a straight line would
    // give 500. Past its end it stays at the last frequency.
    EXPECT_NEAR(down.At(0.5f), 400.0f, 0.01f); // halfway in pitch: an octave down
    EXPECT_FLOAT_EQ(down.At(2.0f), 200.0f);
}

// Gain of a filter for a sine at `freq`, after it has settled.
float Gain(const std::function<float(float)>& filter, float freq)
{
    Oscillator o(Wave::Sine);
    Mono in(kRate / 4), out(kRate / 4);
    for (std::size_t i = 0; i < in.size(); ++i)
        out[i] = filter(in[i] = o.Next(freq));
    // The first half is dropped because it holds the filter's start-up transient. Dividing by the
    // RMS of the same stretch of input cancels the sine's own level.
    const Mono tailIn(in.begin() + kRate / 8, in.end());
    const Mono tailOut(out.begin() + kRate / 8, out.end());
    return Rms(tailOut) / Rms(tailIn);
}

TEST(SynthFilter, PassAndStopBands)
{
    struct Case
    {
        const char* name;
        // A factory and not a filter, because filters remember past samples: each call to Gain
        // must start with a fresh one, or the pass-band run would leak into the stop-band run.
        std::function<std::function<float(float)>()> make;
        float passHz, stopHz;
        float stopBelow;
    };
    // The limits follow the slopes. A one-pole filter at 12 times its cutoff lets through about
    // 1/12, or 0.083, under the 0.15 allowed; a two-pole one at 10 times lets through about 1/100,
    // under 0.02.
    const Case cases[] = {
        {"one-pole low",
         [] {
             return [f = OnePole(OnePole::Mode::LowPass, 1000.0f)](float x) mutable { return f.Process(x); };
         },
         100.0f, 12000.0f, 0.15f},
        {"one-pole high",
         [] {
             return [f = OnePole(OnePole::Mode::HighPass, 1000.0f)](float x) mutable { return f.Process(x); };
         },
         12000.0f, 100.0f, 0.15f},
        {"svf low", [] { return [f = Svf(1000.0f, 0.707f)](float x) mutable { return f.Process(x).low; }; },
         100.0f, 10000.0f, 0.02f},
        {"svf high", [] { return [f = Svf(1000.0f, 0.707f)](float x) mutable { return f.Process(x).high; }; },
         10000.0f, 100.0f, 0.02f},
        // The band output peaks at Q times the input.
        {"svf band", [] { return [f = Svf(1000.0f, 4.0f)](float x) mutable { return f.Process(x).band; }; },
         1000.0f, 8000.0f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float pass = Gain(c.make(), c.passHz);
        EXPECT_GT(pass, 0.85f);
        // The stop band is judged relative to the pass band, since the band output's gain is well
        // above 1: with a gain near 4, a limit of 0.05 allows about 0.2.
        EXPECT_LT(Gain(c.make(), c.stopHz), c.stopBelow * pass);
    }
    // Resonance rings at the cutoff.
    const float flat =
        Gain([f = Svf(1000.0f, 0.707f)](float x) mutable { return f.Process(x).low; }, 1000.0f);
    const float peaky = Gain([f = Svf(1000.0f, 6.0f)](float x) mutable { return f.Process(x).low; }, 1000.0f);
    // A two-pole low-pass has a gain equal to its Q at the cutoff, so the expected ratio is about
    // 6 / 0.707, or 8.5, and 4 leaves a wide margin.
    EXPECT_GT(peaky, 4.0f * flat);
}

TEST(SynthFx, DriveCrushEchoAndLoopSeams)
{
    for (const float x : {-5.0f, -1.0f, -0.3f, 0.0f, 0.4f, 1.0f, 7.0f}) {
        const float y = Drive(x, 3.0f);
        EXPECT_LE(std::fabs(y), 1.0f + 1e-6f);
        // Together with the upper bound this pins every input at or beyond full scale to 1 in
        // size, while -0.3 must come out between 0.3 and 1 in size.
        EXPECT_GE(std::fabs(y), std::min(std::fabs(x), 1.0f) - 1e-6f) << x; // louder, never quieter
    }
    EXPECT_FLOAT_EQ(Drive(1.0f, 3.0f), 1.0f);

    Mono ramp(64);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 64.0f;
    Bitcrush(ramp, 3, 4); // four levels a side, each value held four samples
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        // `i - i % 4` is the first sample of the group of four: samples 4 to 7 must all equal
        // sample 4.
        EXPECT_FLOAT_EQ(ramp[i], ramp[i - i % 4]);
        EXPECT_FLOAT_EQ(ramp[i] * 4.0f, std::round(ramp[i] * 4.0f));
    }

    Mono click(100, 0.0f);
    click[0] = 1.0f;
    Echo(click, 0.01f, 0.5f, 0.8f, 0.0f);
    const std::size_t d = FramesFor(0.01f);
    EXPECT_FLOAT_EQ(click[0], 1.0f);
    EXPECT_FLOAT_EQ(click[d], 0.8f);
    // The first repeat comes at the 0.8 level and each later one is scaled by the 0.5 feedback:
    // 0.8 * 0.5 = 0.4. The zero one sample later shows that the repeat is still a single click and
    // not smeared.
    EXPECT_FLOAT_EQ(click[2 * d], 0.4f);
    EXPECT_FLOAT_EQ(click[2 * d + 1], 0.0f);
    EXPECT_GT(click.size(), 8 * d); // grew to hold the repeats

    Stereo ring(10);
    // Thirteen samples for a ten-frame loop: the last three lie past the end and must be added to
    // frames 0 to 2.
    ring.left = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
    ring.right = ring.left;
    WrapTail(ring, 10);
    EXPECT_EQ(ring.frames(), 10u);
    EXPECT_EQ(ring.left[0], 1.0f);
    EXPECT_EQ(ring.left[2], 3.0f);
}

TEST(SynthNotes, NamesAndFrequencies)
{
    EXPECT_FLOAT_EQ(*NoteFrequency("a4"), 440.0f);
    EXPECT_NEAR(*NoteFrequency("c4"), 261.63f, 0.01f);
    EXPECT_FLOAT_EQ(*NoteFrequency("a#3"), *NoteFrequency("bb3"));
    EXPECT_NEAR(*NoteFrequency("e1"), 41.20f, 0.01f);
    EXPECT_NEAR(*NoteFrequency("c6") / *NoteFrequency("c5"), 2.0f, 1e-5f);
    // Rejected names give an empty optional: no text, a letter outside a to g, a missing octave,
    // or a second letter that is not an accidental.
    for (const char* bad : {"", "h2", "c", "c#", "x", "cc3"})
        EXPECT_FALSE(NoteFrequency(bad).has_value()) << bad;
}

TEST(SynthSequencer, PatternsParseIntoSteps)
{
    int steps = 0;
    // Bar lines take no step, so the groups count 4 + 5 + 2 = 11. Rests and holds use up steps but
    // make no event, which leaves six.
    const auto events = Sequencer::Parse("x . X o | a2 - - c3+e3! . | eb2? -", &steps);
    EXPECT_EQ(steps, 11);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].step, 0);
    EXPECT_FLOAT_EQ(events[1].velocity, 1.0f);
    EXPECT_FLOAT_EQ(events[2].velocity, 0.45f);
    EXPECT_TRUE(events[2].frequencies.empty());
    EXPECT_EQ(events[3].step, 4);
    // The note's own step and the two dashes after it.
    EXPECT_EQ(events[3].length, 3);
    EXPECT_FLOAT_EQ(events[3].frequencies[0], *NoteFrequency("a2"));
    EXPECT_EQ(events[4].frequencies.size(), 2u);
    EXPECT_FLOAT_EQ(events[4].velocity, 1.0f);
    EXPECT_EQ(events[4].length, 1);
    EXPECT_EQ(events[5].step, 9);
    EXPECT_EQ(events[5].length, 2);
    EXPECT_FLOAT_EQ(events[5].velocity, 0.45f);
}

// A click instrument shows exactly where each step lands.
Instrument Clicker(float length = 0.0f)
{
    // One loud sample marks the onset, and the optional body stays at 0.1, below what Onsets looks
    // for. At least one sample is made so that `s[0]` exists when the length is zero.
    return [length](const Note& n, std::uint64_t) {
        Mono s(std::max<std::size_t>(1, FramesFor(length)), 0.0f);
        s[0] = n.velocity;
        if (length > 0)
            std::fill(s.begin() + 1, s.end(), 0.1f);
        return s;
    };
}

// Finds samples above 0.5, so a soft hit at velocity 0.45 would be missed; patterns measured with
// this need normal or accented hits.
std::vector<std::size_t> Onsets(const Mono& s)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] > 0.5f)
            at.push_back(i);
    return at;
}

TEST(SynthSequencer, StepsLandOnTheBeatRepeatAndSwing)
{
    Sequencer straight(120.0f, 2); // a step is 0.125 s; 32 steps
    straight.AddTrack(Clicker(), "x . . . x . x .");
    const Stereo a = straight.Render(1);
    EXPECT_EQ(a.frames(), FramesFor(4.0f));
    const auto on = Onsets(a.left);
    ASSERT_EQ(on.size(), 12u); // the pattern four times
    EXPECT_EQ(on[0], 0u);
    EXPECT_EQ(on[1], FramesFor(0.5f));
    EXPECT_EQ(on[2], FramesFor(0.75f));
    EXPECT_EQ(on[3], FramesFor(1.0f));
    EXPECT_EQ(a.left, a.right); // centred

    Sequencer swung(120.0f, 1);
    // Offbeat steps come late by this share of a step: the second hit moves from 0.125 s to 0.1875
    // s.
    swung.swing = 0.5f;
    swung.AddTrack(Clicker(), "x x . .", {1.0f, 1.0f}); // hard right
    const Stereo b = swung.Render(1);
    const auto offbeat = Onsets(b.right);
    ASSERT_GE(offbeat.size(), 2u);
    EXPECT_EQ(offbeat[1], FramesFor(0.125f * 1.5f));
    EXPECT_EQ(Peak(b.left), 0.0f);
}

TEST(SynthSequencer, LoopsLayTheirTailOverTheStartAndOneShotsRingOut)
{
    Sequencer song(120.0f, 1);                                       // 2 s
    song.AddTrack(Clicker(1.0f), ". . . . . . . . . . . . x . . ."); // at 1.5 s, ringing 1 s
    const Stereo loop = song.Render(1);
    EXPECT_EQ(loop.frames(), FramesFor(2.0f));
    // The note sounds from 1.5 s to 2.5 s in a 2 s loop, so its last half second covers 0 to 0.5
    // s: 0.2 s is inside it and 0.7 s is not.
    EXPECT_FLOAT_EQ(loop.left[FramesFor(0.2f)], 0.1f); // the last half second, wrapped
    EXPECT_FLOAT_EQ(loop.left[FramesFor(0.7f)], 0.0f);
    const Stereo once = song.RenderOnce(1);
    EXPECT_GE(once.frames(), FramesFor(2.5f) - 1);
    EXPECT_FLOAT_EQ(once.left[FramesFor(0.2f)], 0.0f);
}

// A loop made while it plays is the loop made whole, bit for bit, whatever
// the blocks it is asked for: notes that start, end and ring on past the
// loop's end across blocks and passes, the echo's repeats of a track that
// sends, and silence. The first pass starts from a warm-up of the echo: exact
// from the start of the piece, within a 16-bit step from a few seconds back.
TEST(SynthSequencer, LoopsMadeWhilePlayingAreTheWholeLoop)
{
    auto song = std::make_shared<Sequencer>(150.0f, 4); // 6.4 s
    song->echo = {3.0f, 0.45f, 0.5f, 1.0f};
    song->AddTrack(HiHats(false), Repeat("x . X . o . x . ", 8), {0.5f, -0.4f});
    song->AddTrack(KickDrum({}), Repeat("X . . . . . . . x . . . . . . . ", 4), {0.8f});
    Patch pad;
    pad.amp = {0.05f, 0.2f, 0.7f, 0.8f};
    song->AddTrack(InstrumentOf<PatchVoice>(pad),
                   Repeat(". . . . a2+e3 - - - . . . . . . . . . . . . . . . . . . . . c3 - - - ", 2),
                   {0.4f, 0.3f, 0.5f});
    // The crash falls on the last of the 64 steps, 0.1 s before the loop ends, so nearly all of
    // its ring must carry over into the next pass.
    song->AddTrack([](const Note& n, std::uint64_t hit) { return Crash(n.velocity, hit); },
                   Repeat(". ", 63) + "X ", {0.3f, 0.0f, 0.3f, 1});
    const std::uint64_t seed = 5;
    const float gain = 0.7f;
    Stereo whole = song->Render(seed);
    // The gain goes on before the conversion to 16 bits, because scaling samples already rounded
    // would round them twice and spoil the exact comparison.
    for (float& v : whole.left)
        v *= gain;
    for (float& v : whole.right)
        v *= gain;
    const std::vector<std::int16_t> loop = ClipSamples(whole);
    const std::size_t frames = whole.frames();

    // Two and a half passes, asked for in blocks of different sizes.
    auto play = [&](SongStream& stream, std::size_t block) {
        // Samples are interleaved left and right, hence two for each frame here and in every
        // offset below.
        std::vector<std::int16_t> out(2 * (frames * 5 / 2));
        for (std::size_t at = 0; at < out.size() / 2; at += block)
            stream.Read(out.data() + 2 * at, std::min(block, out.size() / 2 - at));
        return out;
    };
    auto expectPass = [&](const std::vector<std::int16_t>& out, std::size_t pass, int step) {
        int worst = 0;
        // The second bound stops the third pass halfway, where the output ends.
        for (std::size_t i = 0; i < loop.size() && 2 * pass * frames + i < out.size(); ++i)
            worst = std::max(worst, std::abs(out[2 * pass * frames + i] - loop[i]));
        EXPECT_LE(worst, step) << "pass " << pass;
    };
    for (const std::size_t block : {std::size_t{1}, std::size_t{333}, std::size_t{5000}}) {
        SCOPED_TRACE(block);
        // The huge last argument reaches back past the start of the piece, so the echo begins with
        // its full history and even the first pass must match exactly.
        SongStream exact(song, seed, gain, 1e9f);
        const auto out = play(exact, block);
        for (std::size_t pass = 0; pass < 3; ++pass)
            expectPass(out, pass, 0);
    }
    // With the default warm-up only the first pass may be off by a step; by the second the echo
    // has heard a whole loop.
    SongStream quick(song, seed, gain);
    const auto out = play(quick, 777);
    expectPass(out, 0, 1);
    expectPass(out, 1, 0);
    expectPass(out, 2, 0);

    // A seek lands where the loop has the same samples.
    const std::size_t at = frames / 3;
    // The stream is in the middle of its third pass here, so this is a jump backwards. Positions
    // count frames, so the matching sample in `loop` is at `2 * at`.
    quick.Seek(at);
    EXPECT_EQ(quick.position(), at);
    std::vector<std::int16_t> sought(2 * 4096);
    quick.Read(sought.data(), 4096);
    int worst = 0;
    for (std::size_t i = 0; i < sought.size(); ++i)
        worst = std::max(worst, std::abs(sought[i] - loop[2 * at + i]));
    EXPECT_LE(worst, 1);
}

} // namespace
