#pragma once
// A tiny step sequencer for music loops. A song has a tempo, a length in
// bars and tracks; each track is an instrument and a pattern of steps
// (sixteenth notes by default) that repeats until the song ends.
//
// Patterns are written one token a step, separated by spaces ("|" marks bars
// and is skipped):
//   .        rest                     -        hold the previous note a step longer
//   x X o    drum hit, accented hit, ghost hit
//   a2 c#3 eb4      a note;  a2+e3+a3  a chord;  a suffix ! accents, ? ghosts
// For example a bass bar: "a1 - . a1  . . a2 .  g1 - . g1  . . e1 ."
//
// Render gives the loop with every sound that rings past its end laid over
// its start, so it repeats without a seam; RenderOnce lets the end ring out
// (jingles). A SongStream makes Render's loop while it plays, a block at a
// time, so that no buffer the length of the piece is ever held.

#include "content/audio/synth/Note.h"
#include "content/audio/synth/Signal.h"
#include "content/audio/synth/Voice.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace content::synth {

struct TrackOptions
{
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
    float echo = 0.0f; // send to the song's echo
    // Distinct renders of a repeated note; repeats reuse them, which keeps long songs quick.
    int variants = 2;
};

struct EchoOptions
{
    float steps = 3.0f; // delay in steps (3: a dotted eighth)
    float feedback = 0.35f;
    float damping = 0.4f;
    float spread = 0.5f; // the right side's delay is longer by this many steps
};

class Sequencer
{
public:
    Sequencer(float bpm, int bars, int stepsPerBeat = 4, int beatsPerBar = 4);

    void AddTrack(Instrument instrument, std::string_view pattern, TrackOptions options = {});
    // Delays every second step by this share of a step (0 straight, 0.33 a lazy shuffle).
    float swing = 0.0f;
    EchoOptions echo;

    int steps() const { return m_steps; }
    float stepSeconds() const { return m_stepSeconds; }
    std::size_t loopFrames() const;

    Stereo Render(std::uint64_t seed) const;
    Stereo RenderOnce(std::uint64_t seed) const;

    struct Event
    {
        int step = 0;
        int length = 1;                 // in steps
        std::vector<float> frequencies; // empty for drum hits
        float velocity = 0.8f;
    };
    // A pattern's events and its length in steps (for the tests).
    static std::vector<Event> Parse(std::string_view pattern, int* patternSteps);

    // Every hit of the song in the order the mix adds them: when, what, how loud and where.
    struct Hit
    {
        std::size_t at = 0; // first frame
        std::size_t track = 0;
        Note note;
        std::uint64_t seed = 0; // of the note's variant
        std::size_t sound = 0;  // the same for hits that sound alike (the same note and variant)
        float gain = 1.0f;
        float pan = 0.0f;
        float sendGain = 0.0f; // into the echo
    };
    struct Score
    {
        std::vector<Hit> hits;
        std::size_t sounds = 0; // distinct sounds
        std::size_t room = 0;   // frames the mix starts with: the loop and room for what rings on
        bool anyEcho = false;
    };
    Score Arrange(std::uint64_t seed) const;
    const Instrument& instrument(std::size_t track) const { return m_tracks[track].instrument; }
    std::size_t tracks() const { return m_tracks.size(); }

private:
    struct Track
    {
        explicit Track(Instrument i) : instrument(std::move(i)) {}
        Instrument instrument;
        std::vector<Event> events;
        int patternSteps = 0;
        TrackOptions options;
    };
    Stereo RenderRaw(std::uint64_t seed) const;
    std::size_t StepFrame(int step) const;

    float m_stepSeconds;
    int m_steps;
    std::vector<Track> m_tracks;
};

// `pattern` written `times` times, for building arrangements out of bars.
std::string Repeat(std::string_view pattern, int times);

} // namespace content::synth
