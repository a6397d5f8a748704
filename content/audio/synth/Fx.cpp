/*
 * Shapes, filters, echoes, mixes, levels and cuts sample buffers in place. Echoes and mixes can
 * grow their target, while trimming and wrapping resize it. An echo first pads the buffer with
 * silence, then runs it through an EchoLine so the repeats have room to ring out. Normalizing or
 * trimming stereo settles one gain or one cut for both sides, which keeps them matched.
 */
#include "content/audio/synth/Fx.h"

#include "content/audio/synth/OnePole.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

float Drive(float x, float drive)
{
    // Without this return a drive of 0 would still bend the sound: k would be 1, and 0.5 would
    // come out at about 0.6.
    if (drive <= 0.0f)
        return x;
    const float k = 1.0f + drive;
    return SoftClip(k * x) / SoftClip(k);
}

void Drive(Mono& s, float drive)
{
    if (drive <= 0.0f)
        return;
    const float k = 1.0f + drive;
    const float norm = 1.0f / SoftClip(k);
    for (float& v : s)
        v = SoftClip(k * v) * norm;
}

void Bitcrush(Mono& s, int bits, int hold)
{
    // 4 bits give 8 steps up to full scale, so 0.3 becomes round(2.4) / 8 = 0.25.
    const float levels = static_cast<float>(1 << (std::clamp(bits, 2, 16) - 1));
    hold = std::max(hold, 1);
    float held = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i % static_cast<std::size_t>(hold) == 0)
            held = std::round(s[i] * levels) / levels;
        s[i] = held;
    }
}

void LowPass(Mono& s, float cutoffHz)
{
    OnePole f(OnePole::Mode::LowPass, cutoffHz);
    for (float& v : s)
        v = f.Process(v);
}

void HighPass(Mono& s, float cutoffHz)
{
    OnePole f(OnePole::Mode::HighPass, cutoffHz);
    for (float& v : s)
        v = f.Process(v);
}

std::size_t EchoTail(std::size_t delay, float feedback)
{
    // The same 0.95 cap as in EchoLine, so the tail fits the feedback really used; it also keeps
    // log(fb) away from 0.
    const float fb = std::clamp(feedback, 0.0f, 0.95f);
    const float repeats = fb <= 0.0f ? 1.0f : std::ceil(std::log(0.001f) / std::log(fb));
    // With feedback 0.5, ten halvings fall below 0.001, and one more delay covers the first
    // repeat, which feedback has not yet touched: 11 delays.
    return delay * static_cast<std::size_t>(repeats + 1.0f);
}

// `delay` must be at least 1, as Process reads the line before it checks for the wrap. Damping
// stops at 0.99 because at 1 the darkening filter would never move and nothing would be fed back.
EchoLine::EchoLine(std::size_t delay, float feedback, float wet, float damping, float dry)
    : m_line(delay, 0.0f), m_feedback(std::clamp(feedback, 0.0f, 0.95f)), m_wet(wet),
      m_damp(std::clamp(damping, 0.0f, 0.99f)), m_dry(dry)
{
}

void EchoLine::Clear()
{
    std::fill(m_line.begin(), m_line.end(), 0.0f);
    m_at = 0;
    m_low = 0.0f;
}

namespace {

void RunEchoLine(Mono& s, std::size_t delay, float feedback, float wet, float damping, float dry,
                 std::size_t length)
{
    if (delay == 0)
        return;
    EchoLine line(delay, feedback, wet, damping, dry);
    s.resize(std::max(s.size(), length), 0.0f);
    for (float& v : s)
        v = line.Process(v);
}

} // namespace

void Echo(Mono& s, float delay, float feedback, float wet, float damping, float dry)
{
    const std::size_t d = FramesFor(delay);
    RunEchoLine(s, d, feedback, wet, damping, dry, s.size() + EchoTail(d, feedback));
}

void Echo(Stereo& s, float delayLeft, float delayRight, float feedback, float wet, float damping, float dry)
{
    const std::size_t dl = FramesFor(delayLeft);
    const std::size_t dr = FramesFor(delayRight);
    const std::size_t length = s.frames() + std::max(EchoTail(dl, feedback), EchoTail(dr, feedback));
    RunEchoLine(s.left, dl, feedback, wet, damping, dry, length);
    RunEchoLine(s.right, dr, feedback, wet, damping, dry, length);
}

void MixInto(Mono& dst, const Mono& src, std::size_t at, float gain)
{
    if (dst.size() < at + src.size())
        dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[at + i] += src[i] * gain;
}

void MixInto(Stereo& dst, const Mono& src, std::size_t at, float gain, float pan)
{
    if (dst.frames() < at + src.size())
        dst.Resize(at + src.size());
    // Panning turns down the far side alone: at 0.5 the left gets half the gain and the right all
    // of it.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const float gl = gain * std::min(1.0f, 1.0f - p);
    const float gr = gain * std::min(1.0f, 1.0f + p);
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst.left[at + i] += src[i] * gl;
        dst.right[at + i] += src[i] * gr;
    }
}

void MixInto(Stereo& dst, const Stereo& src, std::size_t at, float gain)
{
    if (dst.frames() < at + src.frames())
        dst.Resize(at + src.frames());
    for (std::size_t i = 0; i < src.frames(); ++i) {
        dst.left[at + i] += src.left[i] * gain;
        dst.right[at + i] += src.right[i] * gain;
    }
}

float Peak(const Mono& s)
{
    float p = 0.0f;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

float Peak(const Stereo& s) { return std::max(Peak(s.left), Peak(s.right)); }

float Rms(const Mono& s)
{
    if (s.empty())
        return 0.0f;
    double sum = 0.0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void Normalize(Mono& s, float peak)
{
    const float p = Peak(s);
    if (p <= 0.0f)
        return;
    const float g = peak / p;
    for (float& v : s)
        v *= g;
}

void Normalize(Stereo& s, float peak)
{
    const float p = Peak(s);
    if (p <= 0.0f)
        return;
    const float g = peak / p;
    for (float& v : s.left)
        v *= g;
    for (float& v : s.right)
        v *= g;
}

void FadeIn(Mono& s, float seconds)
{
    // Capped at the buffer, so a short sound fades over its whole length. A fade of four frames
    // multiplies by 0, 0.25, 0.5 and 0.75.
    const std::size_t n = std::min(FramesFor(seconds), s.size());
    for (std::size_t i = 0; i < n; ++i)
        s[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Mono& s, float seconds)
{
    const std::size_t n = std::min(FramesFor(seconds), s.size());
    for (std::size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Stereo& s, float seconds)
{
    FadeOut(s.left, seconds);
    FadeOut(s.right, seconds);
}

namespace {

// Returns a length, not an index: one past the last sample at or above `floor`, or 0 if there is
// none.
std::size_t LastAbove(const Mono& s, float floor)
{
    std::size_t n = s.size();
    while (n > 0 && std::fabs(s[n - 1]) < floor)
        --n;
    return n;
}

} // namespace

void TrimTail(Mono& s, float floor, float keep)
{
    s.resize(std::min(s.size(), LastAbove(s, floor) + FramesFor(keep)));
}

void TrimTail(Stereo& s, float floor, float keep)
{
    const std::size_t n = std::max(LastAbove(s.left, floor), LastAbove(s.right, floor));
    s.Resize(std::min(s.frames(), n + FramesFor(keep)));
}

void WrapTail(Stereo& s, std::size_t loopFrames)
{
    if (loopFrames == 0)
        return;
    // The sources lie past the loop and the targets inside it, so nothing is added twice. With a
    // loop of 100 frames, 130 and 230 both land on 30.
    for (std::size_t i = loopFrames; i < s.frames(); ++i) {
        s.left[i % loopFrames] += s.left[i];
        s.right[i % loopFrames] += s.right[i];
    }
    s.Resize(loopFrames);
}

} // namespace content::synth
