#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioSource::CanPlay() const
{
    // Not isActiveAndEnabled: a sibling's Awake may play us before our own OnEnable ran.
    if (enabled() && gameObject().activeInHierarchy())
        return true;
    Debug::LogWarning("Can not play a disabled audio source (" + gameObject().name() + ")");
    return false;
}

void AudioSource::Play()
{
    if (!clip || !CanPlay())
        return;
    // A clip that will be heard is made now, as its scene loads, not in the frame that first mixes it.
    if (const AudioSystem* system = AudioSystem::Current())
        system->Prepare(*clip);
    // A stream that will be heard is cued at its start now too (a seek makes again what rings into it).
    if (clip->streamed() && clip->made())
        clip->Window(0, 1);
    m_main.clip = clip;
    m_main.position = 0;
    m_main.gain = 1.0f;
    m_main.active = clip->frames() > 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale)
{
    if (!oneShot) {
        Debug::LogWarning("PlayOneShot was called without a clip (" + gameObject().name() + ")");
        return;
    }
    if (oneShot->frames() == 0 || !CanPlay())
        return;
    // A free voice, else the one closest to its end.
    Voice* slot = nullptr;
    double bestProgress = -1;
    for (Voice& v : m_oneShots) {
        if (!v.active) {
            slot = &v;
            break;
        }
        const double progress = v.position / static_cast<double>(v.clip->frames());
        if (progress > bestProgress) {
            bestProgress = progress;
            slot = &v;
        }
    }
    slot->clip = oneShot;
    slot->position = 0;
    slot->gain = std::max(volumeScale, 0.0f);
    slot->active = true;
}

void AudioSource::Stop()
{
    m_main.active = false;
    m_main.position = 0;
    m_main.clip.reset();
    for (Voice& v : m_oneShots) {
        v.active = false;
        v.clip.reset();
    }
}

bool AudioSource::isPlaying() const
{
    if (m_main.active)
        return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(), [](const Voice& v) { return v.active; });
}

float AudioSource::time() const
{
    return m_main.active ? static_cast<float>(m_main.position / AudioClip::kSampleRate) : 0.0f;
}

void AudioSource::SetTime(float seconds)
{
    if (!m_main.active)
        return;
    const double last = static_cast<double>(m_main.clip->frames() - 1);
    m_main.position = std::clamp(static_cast<double>(seconds) * AudioClip::kSampleRate, 0.0, last);
}

void AudioSource::OnEnable()
{
    if (AudioSystem* system = AudioSystem::Current())
        system->Register(*this);
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
    if (AudioSystem* system = AudioSystem::Current())
        system->Unregister(*this);
}

void AudioSource::Mix(float* out, int frames, double gameRate, float masterGain)
{
    const double rate = std::max(0.0f, pitch) * (ignoreTimeScale ? 1.0 : gameRate);
    // Paused: nothing sounds and nothing moves.
    if (rate <= 0.0 || frames <= 0)
        return;
    const float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * masterGain;
    if (m_main.active)
        MixVoice(m_main, out, frames, rate, gain, loop);
    for (Voice& v : m_oneShots)
        if (v.active)
            MixVoice(v, out, frames, rate, gain * v.gain, false);
}

// Positions are computed as start + i * rate, never summed step by step, so a
// mixed run and an advance-only run end in exactly the same state.
void AudioSource::MixVoice(Voice& v, float* out, int frames, double rate, float gain, bool looping)
{
    const AudioClip& c = *v.clip;
    const std::size_t n = c.frames();
    const double length = static_cast<double>(n);
    const double start = v.position;
    if (out && gain > 0.0f) {
        // A streamed clip gives the frames this block reads, from `first` on, going round past its end.
        const bool streamed = c.streamed();
        const std::size_t first = streamed ? static_cast<std::size_t>(start) : 0;
        const std::int16_t* data = nullptr;
        if (streamed) {
            const double last = start + static_cast<double>(frames - 1) * rate;
            std::size_t count = static_cast<std::size_t>(last) + 2 - first;
            if (!looping)
                count = std::min(count, n - first);
            data = c.Window(first, count);
        } else {
            data = c.data().data();
        }
        constexpr float k = AudioClip::kSampleStep;
        const bool stereo = c.channels() == 2;
        for (int i = 0; i < frames; ++i) {
            double p = start + static_cast<double>(i) * rate;
            if (p >= length) {
                if (!looping)
                    break;
                p = std::fmod(p, length);
            }
            std::size_t i0 = static_cast<std::size_t>(p);
            const float frac = static_cast<float>(p - static_cast<double>(i0));
            std::size_t i1 = i0 + 1;
            const bool pastEnd = i1 >= n;
            if (pastEnd)
                i1 = 0;
            // A clip that does not loop fades into silence after its last sample.
            const float tail = (pastEnd && !looping) ? 0.0f : 1.0f;
            if (streamed) {
                i0 = i0 >= first ? i0 - first : i0 + n - first;
                i1 = tail == 0.0f ? i0 : (i1 >= first ? i1 - first : i1 + n - first);
            }
            float l, r;
            if (stereo) {
                const float l0 = data[2 * i0] * k, r0 = data[2 * i0 + 1] * k;
                l = l0 + (data[2 * i1] * k * tail - l0) * frac;
                r = r0 + (data[2 * i1 + 1] * k * tail - r0) * frac;
            } else {
                const float s0 = data[i0] * k;
                l = r = s0 + (data[i1] * k * tail - s0) * frac;
            }
            out[2 * i] += l * gain;
            out[2 * i + 1] += r * gain;
        }
    }
    double end = start + static_cast<double>(frames) * rate;
    if (end >= length) {
        if (looping) {
            end = std::fmod(end, length);
        } else {
            v.active = false;
            v.clip.reset();
            end = 0;
        }
    }
    v.position = end;
}

} // namespace engine
