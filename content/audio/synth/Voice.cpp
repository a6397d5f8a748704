/*
 * Plays a function's finished samples through the block-wise Voice interface, and makes any
 * instrument's note whole by running a fresh voice over its full length.
 */
#include "content/audio/synth/Voice.h"

#include <algorithm>

namespace content::synth {
namespace {

// A note made whole by a function when it starts, then played out.
class WholeVoice final : public Voice
{
public:
    explicit WholeVoice(std::function<Mono(const Note&, std::uint64_t)> render) : m_render(std::move(render))
    {
    }
    void Start(const Note& note, std::uint64_t seed) override
    {
        m_sound = m_render(note, seed);
        m_at = 0;
    }
    std::size_t frames() const override { return m_sound.size(); }
    void Render(float* out, std::size_t n) override
    {
        // The inner min keeps the unsigned subtraction from wrapping. With 100 samples, m_at 64
        // and n 64, 36 are copied and 28 zeroed.
        const std::size_t have = std::min(n, m_sound.size() - std::min(m_at, m_sound.size()));
        std::copy_n(m_sound.begin() + static_cast<std::ptrdiff_t>(m_at), have, out);
        std::fill(out + have, out + n, 0.0f);
        m_at += n;
    }

private:
    std::function<Mono(const Note&, std::uint64_t)> m_render;
    Mono m_sound;
    std::size_t m_at = 0;
};

} // namespace

Instrument::VoiceMaker Instrument::WholeNotes(std::function<Mono(const Note&, std::uint64_t)> render)
{
    // Each voice gets its own copy of the function.
    return [render]() -> std::unique_ptr<Voice> { return std::make_unique<WholeVoice>(render); };
}

Mono Instrument::Render(const Note& note, std::uint64_t seed) const
{
    const std::unique_ptr<Voice> voice = NewVoice();
    voice->Start(note, seed);
    // Asked after Start, since a WholeVoice has no samples, and so no length, before it.
    Mono out(voice->frames());
    voice->Render(out.data(), out.size());
    return out;
}

} // namespace content::synth
