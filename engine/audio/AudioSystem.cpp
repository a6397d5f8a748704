#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : m_output(std::move(output))
{
    // The longest frame the engine runs (a quarter second), so mixing never allocates.
    m_block.resize(2 * static_cast<std::size_t>(AudioClip::kSampleRate / 4 + 1));
    // Sources enabled before the system existed join now.
    if (Engine::HasCurrent())
        for (Component* c : Engine::Current().allComponents())
            if (auto* s = ComponentCast<AudioSource>(c); s && s->isActiveAndEnabled())
                Register(*s);
}

AudioSystem::~AudioSystem()
{
    for (AudioSource* s : m_sources)
        s->m_registered = false;
}

AudioSystem* AudioSystem::Current()
{
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Register(AudioSource& s)
{
    if (s.m_registered)
        return;
    s.m_registered = true;
    m_sources.push_back(&s);
}

void AudioSystem::Unregister(AudioSource& s)
{
    if (!s.m_registered)
        return;
    s.m_registered = false;
    std::erase(m_sources, &s);
}

float AudioSystem::Limit(float x)
{
    const float a = std::fabs(x);
    if (a <= kLimiterKnee)
        return x;
    // Slope 1 at the knee, approaching full scale but never reaching past it.
    constexpr float room = 1.0f - kLimiterKnee;
    const float bent = kLimiterKnee + room * std::tanh((a - kLimiterKnee) / room);
    return std::copysign(bent, x);
}

void AudioSystem::Mix(float* out, int frames, float gameRate)
{
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
    const float master = std::max(masterVolume, 0.0f);
    for (AudioSource* s : m_sources)
        s->Mix(out, frames, gameRate, master);
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = Limit(out[i]);
}

void AudioSystem::Advance(int frames, float gameRate)
{
    for (AudioSource* s : m_sources)
        s->Mix(nullptr, frames, gameRate, 0.0f);
}

void AudioSystem::Render()
{
    const TimeState& t = Engine::Current().time();
    if (t.unscaledDeltaTime <= 0.0f)
        return;
    // Whole sample frames of real time; the remainder waits for the next frame.
    m_frameCarry += static_cast<double>(t.unscaledDeltaTime) * AudioClip::kSampleRate;
    const int frames = static_cast<int>(m_frameCarry);
    m_frameCarry -= frames;
    if (frames <= 0)
        return;
    // The time scale this frame's game time ran at.
    const float gameRate = t.deltaTime / t.unscaledDeltaTime;
    if (!m_output) {
        Advance(frames, gameRate);
        return;
    }
    if (m_block.size() < 2 * static_cast<std::size_t>(frames))
        m_block.resize(2 * static_cast<std::size_t>(frames));
    Mix(m_block.data(), frames, gameRate);
    m_output->Submit(m_block.data(), frames);
}

} // namespace engine
