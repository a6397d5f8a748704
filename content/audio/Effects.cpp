/*
 * Synthesises sound effects from oscillators, filtered noise and decay curves. The helpers each
 * render one layer into a mono buffer; an effect renders a main layer, mixes others into it, and
 * passes the sum through Finish for filtering, optional drive, a fade and its final peak. The seed
 * feeds a generator whose draws seed the noise layers and vary some pitches, so inserting or
 * reordering a draw changes the ones after it. Oscillators and filters carry state from sample to
 * sample, so a layer's callbacks must run once per frame and in order.
 */
#include "content/audio/Effects.h"

#include "content/audio/synth/Adsr.h"
#include "content/audio/synth/Fx.h"
#include "content/audio/synth/Note.h"
#include "content/audio/synth/Oscillator.h"
#include "content/audio/synth/Rng.h"
#include "content/audio/synth/Svf.h"
#include "content/audio/synth/Sweep.h"

#include <algorithm>
#include <cmath>

namespace content::sfx {
using namespace synth;
namespace {

// Falls to -60 dB after `seconds`.
float Fall(float t, float seconds) { return std::exp(-6.9f * t / seconds); }

// Rises to 1 at `peak` seconds and falls back to 0 at `length`: the shape of a whoosh.
float Bell(float t, float peak, float length)
{
    if (t <= 0.0f || t >= length)
        return 0.0f;
    const float x = t < peak ? t / peak : 1.0f - (t - peak) / (length - peak);
    // Smoothstep flattens the curve at both ends and at the top, so the level has no audible
    // corners. With a peak at 0.1, t = 0.05 gives x = 0.5 and a level of 0.25 * 2 = 0.5.
    return x * x * (3.0f - 2.0f * x);
}

// Calls `sample` exactly once per frame, in order, with the time in seconds. The callbacks rely on
// this, since they advance oscillators, filters and frame counters as they go.
template <class F>
Mono Make(float seconds, F sample)
{
    Mono out(FramesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = sample(Seconds(i));
    return out;
}

enum class Pass
{
    Low,
    Band,
    High,
};

float Pick(const Svf::Out& o, Pass p) { return p == Pass::Low ? o.low : (p == Pass::Band ? o.band : o.high); }

// A sine that drops in pitch: the body of every impact.
Mono Thump(float seconds, Sweep pitch, float decay)
{
    Oscillator o(Wave::Sine);
    // Pitch and loudness run on separate clocks. Callers keep `decay` shorter than `seconds`, so
    // the tone is below -60 dB before the buffer ends and doesn't stop with a click.
    return Make(seconds, [&](float t) { return o.Next(pitch.At(t)) * Fall(t, decay); });
}

// Filtered noise dying away from the start.
Mono Burst(std::uint64_t seed, float seconds, float cutoff, float q, Pass pass, float decay)
{
    Oscillator noise(Wave::Noise, seed);
    Svf f(cutoff, q);
    return Make(seconds, [&](float t) { return Pick(f.Process(noise.Next(0.0f)), pass) * Fall(t, decay); });
}

// Noise through a resonant band whose centre follows `centre` over the sound's
// life, shaped by `level`: whooshes, wind and roars.
template <class Level, class Centre>
Mono Wind(std::uint64_t seed, float seconds, float q, Centre centre, Level level)
{
    Oscillator noise(Wave::Noise, seed);
    Svf f(centre(0.0f), q);
    std::size_t i = 0;
    return Make(seconds, [&](float t) {
        // The centre is refreshed on every 16th frame, starting with frame 0, which is enough for
        // a gliding band and saves retuning on the other 15. `level` is still read on each frame.
        if (i++ % 16 == 0)
            f.Set(centre(t), q);
        return f.Process(noise.Next(0.0f)).band * level(t);
    });
}

// Sparse random pops: fire and debris.
Mono Crackle(std::uint64_t seed, float seconds, float density, float decay)
{
    Rng rng(seed);
    Svf f(3000.0f, 1.2f);
    float pop = 0.0f;
    return Make(seconds, [&](float t) {
        // Dividing by the frame rate turns pops per second into a chance per frame: a density of
        // 120 starts at about 120 a second. The chance fades at half the speed of the loudness
        // below, so pops get quieter sooner than they get rarer.
        if (rng.Uniform() < density / kRate * Fall(t, decay * 2.0f))
            pop = rng.Range(0.5f, 1.0f) * (rng.Uniform() < 0.5f ? -1.0f : 1.0f);
        const float v = f.Process(pop).band;
        // Each pop shrinks by 30 % a frame and is under 3 % after ten, a tiny click that sets the
        // filter ringing.
        pop *= 0.7f;
        return v * 4.0f * Fall(t, decay);
    });
}

// A voice: a buzzing throat through the resonances of a vowel.
struct Vowel
{
    // Centre frequencies in Hz of the three resonances that tell one vowel from another.
    float f1, f2, f3;
};

template <class Pitch, class Level>
Mono Voice(std::uint64_t seed, float seconds, Vowel from, Vowel to, Pitch pitch, Level level)
{
    Rng rng(seed);
    Oscillator throat(Wave::Saw, rng.NextU64());
    Oscillator breath(Wave::Noise, rng.NextU64());
    Svf a(from.f1, 6.0f), b(from.f2, 8.0f), c(from.f3, 10.0f);
    float jitter = 0.0f;
    std::size_t i = 0;
    return Make(seconds, [&](float t) {
        // The resonances glide from one vowel to the other over the sound's length, updated every
        // 32 frames.
        if (i++ % 32 == 0) {
            const float k = std::min(1.0f, t / seconds);
            a.Set(from.f1 + (to.f1 - from.f1) * k, 6.0f);
            b.Set(from.f2 + (to.f2 - from.f2) * k, 8.0f);
            c.Set(from.f3 + (to.f3 - from.f3) * k, 10.0f);
            // The weights add up to 1, so the jitter drifts slowly without outgrowing its random
            // input. A value of 0.5 raises the pitch below by 1.5 %.
            jitter = 0.97f * jitter + 0.03f * rng.Bipolar(); // a rough, strained voice
        }
        const float src = throat.Next(pitch(t) * (1.0f + 0.03f * jitter)) + 0.15f * breath.Next(0.0f);
        // The three filters hear the same source side by side, the higher resonances mixed in more
        // weakly.
        const float v = 1.0f * a.Process(src).band + 0.7f * b.Process(src).band + 0.25f * c.Process(src).band;
        return v * level(t);
    });
}

// The shared last step of every effect, where the order matters: the offset goes before the drive
// can distort it, and the peak is set last because each earlier step may change it.
Mono Finish(Mono s, float peak, float drive = 0.0f)
{
    HighPass(s, 25.0f); // no rumble below hearing, no offset
    if (drive > 0.0f) {
        // Brought to full level first, so a given drive bites equally hard however loud the layers
        // added up to be.
        Normalize(s, 1.0f);
        Drive(s, drive);
    }
    FadeOut(s, 0.01f);
    Normalize(s, peak);
    return s;
}

} // namespace

Mono HitLight(std::uint64_t seed)
{
    Rng rng(seed);
    // One factor shifts both the body and the mid burst, so hits differ by up to 8 % while those
    // two layers keep their relation. The high tick stays fixed.
    const float p = rng.Range(0.92f, 1.08f);
    Mono s = Thump(0.22f, {230.0f * p, 70.0f * p, 0.06f}, 0.12f);
    // The last two arguments are the frame at which the layer starts and its gain.
    MixInto(s, Burst(rng.NextU64(), 0.12f, 2200.0f * p, 0.9f, Pass::Band, 0.035f), 0, 1.4f);
    MixInto(s, Burst(rng.NextU64(), 0.03f, 4500.0f, 0.7f, Pass::High, 0.008f), 0, 0.6f);
    return Finish(std::move(s), 0.9f, 2.0f);
}

Mono HitHeavy(std::uint64_t seed)
{
    Rng rng(seed);
    Mono s = Thump(0.5f, {170.0f, 45.0f, 0.1f}, 0.3f);
    MixInto(s, Thump(0.45f, {60.0f, 50.0f, 0.2f}, 0.35f), 0, 0.5f);
    MixInto(s, Burst(rng.NextU64(), 0.25f, 1800.0f, 1.2f, Pass::Low, 0.09f), 0, 1.3f);
    MixInto(s, Burst(rng.NextU64(), 0.12f, 1400.0f, 1.0f, Pass::Band, 0.05f), 0, 1.0f);
    MixInto(s, Burst(rng.NextU64(), 0.03f, 5000.0f, 0.7f, Pass::High, 0.01f), 0, 0.5f);
    // Full level before the crush, so its coarse steps are measured against a known peak rather
    // than the sum of five layers.
    Normalize(s, 1.0f);
    // The crush works in place, so it gets a copy; a quarter of that goes back over the intact
    // sound as roughness.
    Mono grit = s;
    Bitcrush(grit, 7, 3);
    MixInto(s, grit, 0, 0.25f);
    return Finish(std::move(s), 0.93f, 3.0f);
}

Mono Swing(std::uint64_t seed, float seconds)
{
    Rng rng(seed);
    const float low = rng.Range(450.0f, 650.0f);
    const float high = rng.Range(2300.0f, 3100.0f);
    // The loudest moment falls 35 to 45 % of the way in: a swing of 0.2 seconds peaks between 0.07
    // and 0.09.
    const float peak = seconds * rng.Range(0.35f, 0.45f);
    Mono s = Wind(
        rng.NextU64(), seconds, 1.8f,
        [&](float t) {
            // The same bell drives the band's centre and the loudness, so the swing is brightest
            // exactly when it is loudest.
            const float x = Bell(t, peak, seconds);
            return low + (high - low) * x;
        },
        [&](float t) { return Bell(t, peak, seconds); });
    MixInto(s,
            Wind(
                rng.NextU64(), seconds, 0.7f, [](float) { return 300.0f; },
                [&](float t) { return 0.5f * Bell(t, peak, seconds); }),
            0, 1.0f);
    return Finish(std::move(s), 0.7f);
}

Mono SwingHeavy(std::uint64_t seed)
{
    Rng rng(seed);
    const float seconds = 0.34f;
    // The band climbs from 280 to 1780 Hz at 0.14 seconds, while the low layer mixed in next peaks
    // 0.02 seconds later, so the weight follows the edge.
    Mono s = Wind(
        rng.NextU64(), seconds, 1.3f, [&](float t) { return 280.0f + 1500.0f * Bell(t, 0.14f, seconds); },
        [&](float t) { return Bell(t, 0.14f, seconds); });
    MixInto(s,
            Wind(
                rng.NextU64(), seconds, 0.8f, [](float) { return 160.0f; },
                [&](float t) { return 0.9f * Bell(t, 0.16f, seconds); }),
            0, 1.0f);
    return Finish(std::move(s), 0.8f, 0.8f);
}

Mono Step(std::uint64_t seed)
{
    Rng rng(seed);
    const float p = rng.Range(0.9f, 1.1f);
    Mono s = Burst(rng.NextU64(), 0.12f, 900.0f * p, 0.8f, Pass::Low, 0.03f);
    MixInto(s, Thump(0.1f, {120.0f * p, 60.0f * p, 0.03f}, 0.04f), 0, 0.5f);
    MixInto(s, Burst(rng.NextU64(), 0.02f, 3500.0f * p, 0.8f, Pass::High, 0.008f), 0, 0.25f);
    // The lowest peak of all the effects here, which keeps footsteps beneath the rest.
    return Finish(std::move(s), 0.45f);
}

Mono Hurt(std::uint64_t seed, int vowel)
{
    Rng rng(seed);
    const Vowel uh{650.0f, 1100.0f, 2500.0f};
    const Vowel oh{480.0f, 850.0f, 2400.0f};
    // Any value other than 0 picks the second vowel, and with it the lower starting pitch.
    const Vowel v = vowel == 0 ? uh : oh;
    const float top = vowel == 0 ? 185.0f : 165.0f;
    const float seconds = 0.24f;
    // The voice drops to 62 % of its start, from 185 to about 115 Hz for vowel 0.
    const Sweep pitch{top, top * 0.62f, seconds};
    // The first resonance sinks by 15 % and the second by 10 %, as if the mouth were closing. The
    // 12 ms rise keeps the voice from starting with a click.
    Mono s = Voice(
        rng.NextU64(), seconds, v, {v.f1 * 0.85f, v.f2 * 0.9f, v.f3}, [&](float t) { return pitch.At(t); },
        [&](float t) { return std::min(1.0f, t / 0.012f) * Fall(t, 0.22f); });
    // The filtered voice has no fixed level, so it is normalised before the impact layers;
    // otherwise their gains would mean little.
    Normalize(s, 1.0f);
    MixInto(s, Thump(0.15f, {160.0f, 60.0f, 0.05f}, 0.08f), 0, 0.6f);
    MixInto(s, Burst(rng.NextU64(), 0.06f, 1500.0f, 0.9f, Pass::Band, 0.02f), 0, 0.5f);
    return Finish(std::move(s), 0.8f, 1.0f);
}

Mono Knockdown(std::uint64_t seed)
{
    Rng rng(seed);
    Mono s = Thump(0.7f, {95.0f, 38.0f, 0.12f}, 0.45f);
    MixInto(s, Burst(rng.NextU64(), 0.3f, 350.0f, 0.9f, Pass::Low, 0.15f), 0, 1.6f);
    // The bounce, and the scrape along the pavement.
    const std::size_t bounce = FramesFor(0.17f);
    // The second impact is lower and under half as loud. It ends at 0.17 + 0.4 = 0.57 seconds and
    // the scrape at 0.05 + 0.45 = 0.5, both within the first thump's 0.7.
    MixInto(s, Thump(0.4f, {80.0f, 40.0f, 0.08f}, 0.25f), bounce, 0.45f);
    MixInto(s, Burst(rng.NextU64(), 0.2f, 400.0f, 0.9f, Pass::Low, 0.08f), bounce, 0.7f);
    MixInto(s,
            Wind(
                rng.NextU64(), 0.45f, 1.0f, [](float t) { return 1100.0f - 600.0f * t; },
                [](float t) { return 0.35f * Bell(t, 0.05f, 0.45f); }),
            FramesFor(0.05f), 1.0f);
    return Finish(std::move(s), 0.95f, 1.5f);
}

Mono Death(std::uint64_t seed)
{
    Rng rng(seed);
    const float seconds = 1.0f;
    Mono s = Voice(
        rng.NextU64(), seconds, {720.0f, 1150.0f, 2500.0f}, {450.0f, 800.0f, 2300.0f},
        [&](float t) {
            // Falls by equal ratios from 150 Hz to 67.5 Hz at the end, with a 2 % vibrato seven
            // times a second.
            return 150.0f * std::pow(0.45f, t / seconds) * (1.0f + 0.02f * std::sin(kTwoPi * 7.0f * t));
        },
        [&](float t) { return std::min(1.0f, t / 0.05f) * (t < 0.6f ? 1.0f : Fall(t - 0.6f, 0.4f)); });
    Normalize(s, 0.8f);
    // The body lands while the cry, fading since 0.6 seconds, is down to about an eighth.
    // Knockdown comes back already driven and levelled, and the Finish below adds no drive of its
    // own.
    MixInto(s, Knockdown(rng.NextU64()), FramesFor(0.72f), 0.9f);
    return Finish(std::move(s), 0.92f);
}

Mono Skill1Air(std::uint64_t seed)
{
    Rng rng(seed);
    const float seconds = 0.55f;
    const Sweep rise{180.0f, 1400.0f, 0.45f};
    Oscillator tone(Wave::Saw, rng.NextU64());
    Oscillator body(Wave::Sine);
    Svf f(800.0f, 2.0f);
    std::size_t i = 0;
    auto level = [&](float t) {
        // Rises for 0.4 seconds, holds until 0.48, then falls for 0.07, which reaches -60 dB just
        // as the 0.55 seconds run out. It keeps no state, so the tone and the hiss can both read
        // it.
        return std::min(1.0f, t / 0.4f) * (t < 0.48f ? 1.0f : Fall(t - 0.48f, 0.07f));
    };
    Mono s = Make(seconds, [&](float t) {
        // Wobbles by half a semitone either way, twelve times a second.
        const float freq = rise.At(t) * Semitones(0.5f * std::sin(kTwoPi * 12.0f * t));
        // The cutoff stays an octave above the rising pitch, so the tone doesn't grow duller as it
        // climbs.
        if (i++ % 16 == 0)
            f.Set(freq * 2.0f, 2.0f);
        return (0.5f * f.Process(tone.Next(freq)).low + 0.6f * body.Next(freq)) * level(t);
    });
    MixInto(s,
            Wind(
                rng.NextU64(), seconds, 0.8f, [](float) { return 7000.0f; },
                [&](float t) { return 0.6f * level(t) * (0.6f + 0.4f * std::sin(kTwoPi * 18.0f * t)); }),
            0, 1.0f);
    return Finish(std::move(s), 0.8f);
}

Mono Skill1Bomb(std::uint64_t seed)
{
    Rng rng(seed);
    const float seconds = 1.2f;
    Mono s = Thump(seconds, {85.0f, 30.0f, 0.3f}, 0.9f);
    // The band drops from 6000 Hz by equal ratios, through 1200 Hz at 0.4 seconds to 240 Hz at
    // 0.8, and stays there: a bright blast that sinks into a rumble.
    MixInto(s,
            Wind(
                rng.NextU64(), seconds, 0.9f,
                [](float t) { return 6000.0f * std::pow(0.04f, std::min(t / 0.8f, 1.0f)); },
                [](float t) { return std::min(1.0f, t / 0.003f) * Fall(t, 1.0f); }),
            0, 2.5f);
    MixInto(s, Burst(rng.NextU64(), 0.5f, 500.0f, 0.8f, Pass::Low, 0.3f), 0, 2.0f);
    MixInto(s, Crackle(rng.NextU64(), seconds, 120.0f, 0.5f), FramesFor(0.02f), 0.5f);
    return Finish(std::move(s), 0.95f, 3.0f);
}

Mono Skill2Air(std::uint64_t seed)
{
    Rng rng(seed);
    const float seconds = 0.8f;
    // Braces evaluate from left to right, so the three draws go to the three oscillators in a
    // fixed order.
    Oscillator saws[3] = {Oscillator(Wave::Saw, 1, rng.Uniform()), Oscillator(Wave::Saw, 2, rng.Uniform()),
                          Oscillator(Wave::Saw, 3, rng.Uniform())};
    static constexpr float kDetune[3] = {1.0f, 1.012f, 0.988f};
    Svf f(200.0f, 4.0f);
    std::size_t i = 0;
    Mono s = Make(seconds, [&](float t) {
        // The cutoff opens from 200 towards 1200 Hz by equal ratios, passing about 490 Hz halfway.
        if (i++ % 16 == 0)
            f.Set(200.0f * std::pow(6.0f, t / seconds), 4.0f);
        float v = 0.0f;
        // Saws at 55, 55.66 and 54.34 Hz drift slowly against each other, which thickens the
        // drone. The sum is divided by 3 below to keep one saw's range.
        for (int k = 0; k < 3; ++k)
            v += saws[k].Next(55.0f * kDetune[k]);
        const float tremolo = 0.65f + 0.35f * std::sin(kTwoPi * 8.0f * t);
        return f.Process(v / 3.0f).low * tremolo * std::min(1.0f, t / 0.15f) *
               (t < 0.7f ? 1.0f : Fall(t - 0.7f, 0.1f));
    });
    // A swell of hiss, like a cymbal played backwards.
    MixInto(s,
            Wind(
                rng.NextU64(), seconds, 0.7f, [](float) { return 6000.0f; },
                [&](float t) {
                    // The cube holds the swell back: at 0.36 seconds, half the way, it has an
                    // eighth of its full level. It is cut dead at 0.72, where a reversed cymbal
                    // would stop.
                    return 0.5f * std::pow(std::min(t / 0.72f, 1.0f), 3.0f) * (t < 0.72f ? 1.0f : 0.0f);
                }),
            0, 1.0f);
    return Finish(std::move(s), 0.85f, 1.0f);
}

Mono Skill2Feng(std::uint64_t seed)
{
    Rng rng(seed);
    const float seconds = 1.1f;
    // The loudness peaks at 0.12 seconds but the centre only at 0.3, so the gust goes on
    // brightening while it dies down.
    Mono s = Wind(
        rng.NextU64(), seconds, 3.0f, [&](float t) { return 300.0f + 1300.0f * Bell(t, 0.3f, seconds); },
        [&](float t) { return Bell(t, 0.12f, seconds); });
    MixInto(s, Burst(rng.NextU64(), seconds, 220.0f, 0.8f, Pass::Low, 0.9f), 0, 1.5f);
    // The two saws play at 73.4 and 74.2 Hz and beat 0.8 times a second, not quite one full beat
    // in this sound.
    Oscillator dark(Wave::Saw, rng.NextU64());
    Oscillator dark2(Wave::Saw, rng.NextU64());
    Svf f(380.0f, 1.5f);
    MixInto(s,
            Make(seconds,
                 [&](float t) {
                     return f.Process(0.5f * (dark.Next(73.4f) + dark2.Next(74.2f))).low * Fall(t, 0.9f);
                 }),
            0, 0.9f);
    return Finish(std::move(s), 0.88f, 1.5f);
}

Mono Skill3Air(std::uint64_t seed)
{
    Rng rng(seed);
    const float seconds = 0.45f;
    // The centre climbs from 400 to 3600 Hz by 0.35 seconds and then holds; this layer and the
    // square tone below both peak at 0.3.
    Mono s = Wind(
        rng.NextU64(), seconds, 1.6f,
        [&](float t) { return 400.0f * std::pow(9.0f, std::min(t / 0.35f, 1.0f)); },
        [&](float t) { return Bell(t, 0.3f, seconds); });
    const Sweep rise{220.0f, 880.0f, 0.35f};
    Oscillator sq(Wave::Square, rng.NextU64());
    Svf f(2000.0f, 0.8f);
    MixInto(
        s,
        Make(seconds,
             [&](float t) { return 0.35f * f.Process(sq.Next(rise.At(t))).low * Bell(t, 0.3f, seconds); }),
        0, 1.0f);
    MixInto(s, Crackle(rng.NextU64(), seconds, 200.0f, 0.4f), 0, 0.6f);
    return Finish(std::move(s), 0.8f);
}

Mono Skill3Feng(std::uint64_t seed)
{
    Rng rng(seed);
    const float seconds = 1.0f;
    // The flicker has its own generator, so the number of its draws, which depends on the length,
    // can't shift the seeds of the layers.
    Rng flick(rng.NextU64());
    float flicker = 1.0f;
    std::size_t i = 0;
    // Counts its own calls to pick a new flicker every 512 frames, so just one layer may read it,
    // once per frame. A second reader would speed up the flicker and split it between the two.
    auto level = [&](float t) {
        if (i++ % 512 == 0)
            flicker = flick.Range(0.55f, 1.0f);
        return std::min(1.0f, t / 0.05f) * (t < 0.7f ? 1.0f : Fall(t - 0.7f, 0.3f)) * flicker;
    };
    Mono s = Wind(
        rng.NextU64(), seconds, 0.6f, [](float) { return 900.0f; }, level);
    // Applied before the other layers are mixed in, so only the roar is dulled and the crackle
    // keeps its bite.
    LowPass(s, 2500.0f);
    MixInto(s, Thump(seconds, {70.0f, 55.0f, 0.5f}, 0.9f), 0, 0.5f);
    MixInto(s, Crackle(rng.NextU64(), seconds, 260.0f, 0.8f), 0, 0.5f);
    return Finish(std::move(s), 0.88f, 4.0f);
}

Mono Skill3Hit(std::uint64_t seed)
{
    Rng rng(seed);
    Mono s = HitHeavy(rng.NextU64());
    Mono blast = Skill1Bomb(rng.NextU64());
    // The blast is softened over its last half second, so it dies away beneath the hit and the
    // ring.
    FadeOut(blast, 0.5f);
    MixInto(s, blast, 0, 0.55f);
    // A metallic ring over it, for the flames' final strike.
    static constexpr float kRing[3] = {420.0f, 1130.0f, 1870.0f};
    // 1130 and 1870 Hz are about 2.69 and 4.45 times 420, not whole multiples, which makes the
    // ring sound like metal rather than a note. The weights 1, 1/2 and 1/3 favour the lowest.
    Oscillator ring[3] = {Oscillator(Wave::Sine), Oscillator(Wave::Sine), Oscillator(Wave::Sine)};
    MixInto(s,
            Make(0.9f,
                 [&](float t) {
                     float v = 0.0f;
                     for (int k = 0; k < 3; ++k)
                         v += ring[k].Next(kRing[k]) / static_cast<float>(k + 1);
                     return 0.25f * v * Fall(t, 0.6f);
                 }),
            0, 1.0f);
    return Finish(std::move(s), 0.95f, 1.0f);
}

Mono Click(std::uint64_t seed)
{
    Rng rng(seed);
    Oscillator tone(Wave::Sine);
    Oscillator over(Wave::Sine);
    const Sweep pitch{1900.0f, 1250.0f, 0.02f};
    Mono s = Make(0.06f, [&](float t) {
        const float f = pitch.At(t);
        // The overtone takes its frequency from the same sweep value, so it stays an octave above
        // while the pitch drops.
        return (tone.Next(f) + 0.3f * over.Next(2.0f * f)) * Fall(t, 0.035f);
    });
    MixInto(s, Burst(rng.NextU64(), 0.01f, 6000.0f, 0.7f, Pass::High, 0.003f), 0, 0.6f);
    return Finish(std::move(s), 0.6f);
}

} // namespace content::sfx
