#pragma once
// A sounding note, made a block at a time, and the instruments that make
// them. A voice gives the same samples whether its note is made whole or in
// blocks of any size, and starts note after note without allocating, so
// music can be made while it plays (see SongStream).

#include "content/audio/synth/Note.h"
#include "content/audio/synth/Signal.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace content::synth {

class Voice
{
public:
    virtual ~Voice() = default;
    // Sets the note going from its first frame; `seed` varies the hit.
    virtual void Start(const Note& note, std::uint64_t seed) = 0;
    // Frames the note lasts, its ring included.
    virtual std::size_t frames() const = 0;
    // Writes the next `n` frames into `out`; silence past the end.
    virtual void Render(float* out, std::size_t n) = 0;
};

// Plays one note or chord; makes the voices a track sounds with.
class Instrument
{
public:
    using VoiceMaker = std::function<std::unique_ptr<Voice>()>;
    explicit Instrument(VoiceMaker maker) : m_maker(std::move(maker)) {}
    // An instrument that makes each note whole when it starts (simple sounds, tests).
    template <class F>
    requires std::is_invocable_r_v<Mono, const F&, const Note&, std::uint64_t> Instrument(F render)
        : Instrument(WholeNotes(std::function<Mono(const Note&, std::uint64_t)>(render)))
    {
    }

    std::unique_ptr<Voice> NewVoice() const { return m_maker(); }
    // One note made whole.
    Mono Render(const Note& note, std::uint64_t seed) const;

private:
    static VoiceMaker WholeNotes(std::function<Mono(const Note&, std::uint64_t)> render);
    VoiceMaker m_maker;
};

// An instrument of voices of type V, each made from `args`.
template <class V, class... Args>
Instrument InstrumentOf(Args... args)
{
    return Instrument([args...]() -> std::unique_ptr<Voice> { return std::make_unique<V>(args...); });
}

} // namespace content::synth
