/*
 * Makes drum hits from oscillators and noise, filtered, shaped by decaying envelopes and scaled by
 * the velocity. A hit object holds the running state of one stroke; its Next must be called frame
 * by frame in order, because oscillators and filters move on with each call while envelopes read
 * the time. Whole runs a hit into a buffer in one go. DrumVoice runs the same hit in blocks and
 * remembers where it stopped, so both give the same samples for one velocity, seed and tone.
 */
#include "content/audio/synth/Drums.h"

#include "content/audio/synth/Adsr.h"
#include "content/audio/synth/Fx.h"
#include "content/audio/synth/Oscillator.h"
#include "content/audio/synth/Rng.h"
#include "content/audio/synth/Svf.h"
#include "content/audio/synth/Sweep.h"

#include <array>
#include <cmath>
#include <optional>

namespace content::synth {
namespace {

// `seconds` must be above zero, or the first frame works out 0 / 0. The fall is even in decibels,
// so after 1.2 times `seconds` it is 72 dB down.
float Decay(float t, float seconds) { return std::exp(-6.9f * t / seconds); } // -60 dB at `seconds`

// Metal: six square waves at clashing ratios, as the classic drum machines did.
using MetalBank = std::array<Oscillator, 6>;

// Braces evaluate their entries from left to right, so the six phases are drawn from `rng` in a
// fixed order and a seed gives the same metal again.
MetalBank MetalOscillators(Rng& rng)
{
    return {Oscillator(Wave::Square, 1, rng.Uniform()), Oscillator(Wave::Square, 2, rng.Uniform()),
            Oscillator(Wave::Square, 3, rng.Uniform()), Oscillator(Wave::Square, 4, rng.Uniform()),
            Oscillator(Wave::Square, 5, rng.Uniform()), Oscillator(Wave::Square, 6, rng.Uniform())};
}

// Steps the six oscillators by one sample, so call it once a frame. With base 410 the second
// square runs at 410 * 1.4471 = 593 Hz.
float Metal(MetalBank& osc, float base)
{
    static constexpr float kRatio[6] = {1.0f, 1.4471f, 1.6170f, 1.9265f, 2.5028f, 2.6637f};
    float v = 0.0f;
    for (int k = 0; k < 6; ++k)
        v += osc[static_cast<std::size_t>(k)].Next(base * kRatio[k]);
    return v / 6.0f;
}

// Each drum is a hit a sample at a time: Next(t) gives the sample at `t`
// seconds in, called for every frame in turn.

struct KickHit
{
    using Tone = KickTone;
    static std::size_t Frames(const Tone& tone) { return FramesFor(tone.decay * 1.2f); }
    // Members initialise in declared order, and this list relies on it: `rng` must be seeded
    // before `noise` draws from it, and `k` set before `norm` uses it. The default tone hands the
    // sweep 50 * (1 + 3) = 200 Hz and 50 Hz.
    KickHit(float velocity, std::uint64_t seed, const Tone& tone)
        : tone(tone), velocity(velocity), rng(seed),
          noise(Wave::Noise, rng.NextU64()), drop{tone.pitch * (1.0f + 3.0f * tone.punch), tone.pitch,
                                                  0.045f},
          k(1.0f + tone.drive), norm(1.0f / SoftClip(k))
    {
    }
    float Next(float t)
    {
        float v = body.Next(drop.At(t)) * Decay(t, tone.decay);
        v += tone.click * clickFilter.Process(noise.Next(0.0f)).band * Decay(t, 0.006f);
        // `norm` makes up for the clipping: with drive 1, k is 2 and SoftClip(2) is 0.984, so a
        // `v` of 1 comes out at the velocity.
        return SoftClip(k * v) * norm * velocity;
    }
    Tone tone;
    float velocity;
    Rng rng;
    Oscillator body{Wave::Sine};
    Oscillator noise;
    Svf clickFilter{3500.0f, 0.8f};
    Sweep drop;
    float k, norm;
};

struct SnareHit
{
    using Tone = SnareTone;
    static std::size_t Frames(const Tone& tone) { return FramesFor(tone.decay * 1.6f); }
    SnareHit(float velocity, std::uint64_t seed, const Tone& tone)
        : tone(tone), velocity(velocity), rng(seed),
          noise(Wave::Noise, rng.NextU64()), bend{tone.pitch * 1.6f, tone.pitch, 0.02f}, k(1.0f + tone.drive),
          norm(1.0f / SoftClip(k))
    {
    }
    float Next(float t)
    {
        const float f = bend.At(t);
        float v = (0.6f * body.Next(f) + 0.4f * body2.Next(f * 1.47f)) * Decay(t, 0.09f);
        const Svf::Out w = wires.Process(noise.Next(0.0f));
        v += tone.snap * (0.8f * w.high + 0.5f * w.band) * Decay(t, tone.decay);
        return SoftClip(k * v) * norm * velocity;
    }
    Tone tone;
    float velocity;
    Rng rng;
    Oscillator body{Wave::Triangle};
    // The quarter-period phase starts this sine at its peak, where the triangle starts too, so the
    // two add up to 0.6 + 0.4 = 1 on the first frame.
    Oscillator body2{Wave::Sine, 1, 0.25f};
    Oscillator noise;
    Svf wires{5200.0f, 0.6f};
    Sweep bend;
    float k, norm;
};

struct HatHit
{
    using Tone = bool; // open
    static float DecayOf(bool open) { return open ? 0.32f : 0.045f; }
    static std::size_t Frames(bool open) { return FramesFor(DecayOf(open) * 1.3f); }
    HatHit(float velocity, std::uint64_t seed, bool open)
        : decay(DecayOf(open)), velocity(velocity), rng(seed), osc(MetalOscillators(rng)),
          noise(Wave::Noise, rng.NextU64())
    {
    }
    float Next(float t)
    {
        const float metal = band.Process(Metal(osc, 410.0f)).band;
        const float hiss = air.Process(noise.Next(0.0f)).high;
        return (1.4f * metal + 0.5f * hiss) * Decay(t, decay) * velocity;
    }
    float decay;
    float velocity;
    Rng rng;
    MetalBank osc;
    Oscillator noise;
    Svf band{9500.0f, 1.2f};
    Svf air{7000.0f, 0.7f};
};

struct ClapHit
{
    // Empty, because a clap has no settings, yet Whole and DrumVoice need a Tone type to pass
    // along.
    struct Tone
    {
    };
    static std::size_t Frames(Tone) { return FramesFor(0.25f); }
    ClapHit(float velocity, std::uint64_t seed, Tone)
        : velocity(velocity), rng(seed), noise(Wave::Noise, rng.NextU64())
    {
    }
    float Next(float t)
    {
        // Three hands a hair apart, then the room.
        float env = 0.0f;
        // The loudest stroke wins instead of their sum, so the envelope stays within 1. The
        // strokes begin at 0, 11 and 22 ms, the last one louder.
        for (int hand = 0; hand < 3; ++hand) {
            const float start = 0.011f * static_cast<float>(hand);
            if (t >= start)
                env = std::max(env, Decay(t - start, 0.02f) * (hand == 2 ? 1.0f : 0.8f));
        }
        // The room starts with the third hand at 0.6 and falls eight times slower, overtaking it
        // about 1.7 ms later.
        if (t >= 0.022f)
            env = std::max(env, 0.6f * Decay(t - 0.022f, 0.16f));
        return 2.2f * band.Process(noise.Next(0.0f)).band * env * velocity;
    }
    float velocity;
    Rng rng;
    Oscillator noise;
    Svf band{1300.0f, 1.5f};
};

struct CrashHit
{
    using Tone = ClapHit::Tone;
    static std::size_t Frames(Tone) { return FramesFor(1.3f); }
    CrashHit(float velocity, std::uint64_t seed, Tone)
        : velocity(velocity), rng(seed), osc(MetalOscillators(rng)), noise(Wave::Noise, rng.NextU64())
    {
    }
    float Next(float t)
    {
        const float metal = sheen.Process(Metal(osc, 530.0f)).band;
        const float hiss = air.Process(noise.Next(0.0f)).high;
        // The ramp climbs from 0 to 1 in 1.25 ms, so the cymbal does not start with a jump.
        const float env = std::min(1.0f, t * 800.0f) * Decay(t, 1.25f);
        return (0.9f * metal + 0.7f * hiss) * env * velocity;
    }
    float velocity;
    Rng rng;
    MetalBank osc;
    Oscillator noise;
    Svf air{4500.0f, 0.6f};
    Svf sheen{8000.0f, 0.9f};
};

struct TomHit
{
    using Tone = float; // pitch
    static std::size_t Frames(float) { return FramesFor(0.4f); }
    TomHit(float velocity, std::uint64_t seed, float pitch)
        : velocity(velocity), rng(seed), noise(Wave::Noise, rng.NextU64()),
          skin(pitch * 4.0f, 0.7f), drop{pitch * 1.5f, pitch, 0.08f}
    {
    }
    float Next(float t)
    {
        float v = body.Next(drop.At(t)) * Decay(t, 0.35f);
        v += 0.25f * skin.Process(noise.Next(0.0f)).low * Decay(t, 0.05f);
        // Nothing makes up the level here, unlike in the kick: a `v` of 1 gives SoftClip(1.5) =
        // 0.93.
        return SoftClip(1.5f * v) * velocity;
    }
    float velocity;
    Rng rng;
    Oscillator body{Wave::Sine};
    Oscillator noise;
    Svf skin;
    Sweep drop;
};

template <class Hit>
Mono Whole(float velocity, std::uint64_t seed, const typename Hit::Tone& tone)
{
    Mono out(Hit::Frames(tone));
    Hit hit(velocity, seed, tone);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = hit.Next(Seconds(i));
    return out;
}

template <class Hit>
class DrumVoice final : public Voice
{
public:
    explicit DrumVoice(typename Hit::Tone tone) : m_tone(tone), m_frames(Hit::Frames(tone)) {}
    void Start(const Note& note, std::uint64_t seed) override
    {
        // Building a new hit drops the oscillator and filter state of the last one, so a voice can
        // be started again. The note's pitch and length play no part.
        m_hit.emplace(note.velocity, seed, m_tone);
        m_at = 0;
    }
    std::size_t frames() const override { return m_frames; }
    void Render(float* out, std::size_t n) override
    {
        // `m_at` lives on between calls, so a hit carries on across blocks. Before Start and past
        // `m_frames` silence is written; `out` is overwritten, not added to.
        for (std::size_t i = 0; i < n; ++i, ++m_at)
            out[i] = m_hit && m_at < m_frames ? m_hit->Next(Seconds(m_at)) : 0.0f;
    }

private:
    typename Hit::Tone m_tone;
    std::size_t m_frames;
    std::optional<Hit> m_hit;
    std::size_t m_at = 0;
};

} // namespace

Mono Kick(float velocity, std::uint64_t seed, const KickTone& tone)
{
    return Whole<KickHit>(velocity, seed, tone);
}
Mono Snare(float velocity, std::uint64_t seed, const SnareTone& tone)
{
    return Whole<SnareHit>(velocity, seed, tone);
}
Mono HiHat(float velocity, std::uint64_t seed, bool open) { return Whole<HatHit>(velocity, seed, open); }
Mono Clap(float velocity, std::uint64_t seed) { return Whole<ClapHit>(velocity, seed, {}); }
Mono Crash(float velocity, std::uint64_t seed) { return Whole<CrashHit>(velocity, seed, {}); }
Mono Tom(float velocity, std::uint64_t seed, float pitch) { return Whole<TomHit>(velocity, seed, pitch); }

Instrument KickDrum(const KickTone& tone) { return InstrumentOf<DrumVoice<KickHit>>(tone); }
Instrument SnareDrum(const SnareTone& tone) { return InstrumentOf<DrumVoice<SnareHit>>(tone); }
Instrument HiHats(bool open) { return InstrumentOf<DrumVoice<HatHit>>(open); }
Instrument Claps() { return InstrumentOf<DrumVoice<ClapHit>>(ClapHit::Tone{}); }
Instrument CrashCymbal() { return InstrumentOf<DrumVoice<CrashHit>>(CrashHit::Tone{}); }
Instrument TomDrum(float pitch) { return InstrumentOf<DrumVoice<TomHit>>(pitch); }

} // namespace content::synth
