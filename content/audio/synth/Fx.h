#pragma once
// Effects and buffer helpers: saturation, bit crushing, filters over whole
// buffers, echo, mixing and panning, levels and fades, and loop seams.

#include "content/audio/synth/Signal.h"

#include <cstddef>

namespace content::synth {

// A rational stand-in for tanh, several times cheaper, within 2 % of it and
// exactly 1 from |x| = 3 on.
inline float SoftClip(float x)
{
    if (x <= -3.0f)
        return -1.0f;
    if (x >= 3.0f)
        return 1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Soft saturation. 0 leaves the sound alone; 1 warms it; 5 and up is fuzz.
// Full-scale input stays at full scale.
float Drive(float x, float drive);
void Drive(Mono& s, float drive);

// Fewer levels (`bits` per sample, 2..16) and a lower rate (each value held
// for `hold` samples): the grit of old consoles.
void Bitcrush(Mono& s, int bits, int hold);

void LowPass(Mono& s, float cutoffHz);
void HighPass(Mono& s, float cutoffHz);

// Repeats every `delay` seconds, each `feedback` times the last and a little
// darker (`damping` 0..1); `wet` is how loud the repeats are. The buffer grows
// to hold the repeats until they die away. `dry` 0 leaves only the repeats.
void Echo(Mono& s, float delay, float feedback, float wet, float damping = 0.3f, float dry = 1.0f);
// The same in stereo with a delay a side, for width.
void Echo(Stereo& s, float delayLeft, float delayRight, float feedback, float wet, float damping = 0.3f,
          float dry = 1.0f);
// Frames after the input ends until `feedback` repeats every `delay` frames fall below -60 dB.
std::size_t EchoTail(std::size_t delay, float feedback);

// One side of an echo, a sample at a time, for sound made in blocks: the same
// samples as Echo over the whole buffer.
class EchoLine
{
public:
    EchoLine(std::size_t delay, float feedback, float wet, float damping, float dry);
    // Silent again, as made.
    void Clear();
    float Process(float x)
    {
        const float delayed = m_line[m_at];
        m_low += (1.0f - m_damp) * (delayed - m_low); // each repeat a little darker
        m_line[m_at] = x + m_low * m_feedback;
        if (++m_at == m_line.size())
            m_at = 0;
        return m_dry * x + delayed * m_wet;
    }

private:
    Mono m_line;
    std::size_t m_at = 0;
    float m_low = 0.0f;
    float m_feedback, m_wet, m_damp, m_dry;
};

// Adds `src` into `dst` from frame `at` on, growing `dst` when needed.
void MixInto(Mono& dst, const Mono& src, std::size_t at, float gain = 1.0f);
// Places a mono sound in stereo: pan -1 left, 0 both sides at full level, 1 right.
void MixInto(Stereo& dst, const Mono& src, std::size_t at, float gain, float pan);
void MixInto(Stereo& dst, const Stereo& src, std::size_t at, float gain);

float Peak(const Mono& s);
float Peak(const Stereo& s);
float Rms(const Mono& s);
// Scales to the given peak (a silent buffer stays silent).
void Normalize(Mono& s, float peak);
void Normalize(Stereo& s, float peak);

void FadeIn(Mono& s, float seconds);
void FadeOut(Mono& s, float seconds);
void FadeOut(Stereo& s, float seconds);
// Cuts trailing near-silence (below `floor`), keeping `keep` seconds after it.
void TrimTail(Mono& s, float floor = 1e-4f, float keep = 0.01f);
void TrimTail(Stereo& s, float floor = 1e-4f, float keep = 0.01f);

// Whatever rings on past `loopFrames` is laid back over the start and the
// buffer cut there, so the loop repeats without a seam.
void WrapTail(Stereo& s, std::size_t loopFrames);

} // namespace content::synth
