/*
 * Builds each piece of music as data: a Sequencer whose tracks pair an instrument with a text
 * pattern, one space-separated token a step and 16 steps a bar. Patch functions shape the pitched
 * instruments, string helpers and per-song lambdas expand chord lists into patterns, and the
 * Render functions turn a finished score into samples scaled to its peak. The streamed clips in
 * Sounds.cpp divide that peak by a level measured beforehand, so a change to notes, patches, tempo
 * or mix here calls for measuring that level again, and a jingle's frame count too if its length
 * changes.
 */
#include "content/audio/Songs.h"

#include "content/audio/synth/Drums.h"
#include "content/audio/synth/Fx.h"
#include "content/audio/synth/Patch.h"
#include "content/audio/synth/Sequencer.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace content::songs {
using namespace synth;
namespace {

// ---------------------------------------------------------------- instruments

Instrument KickOf(KickTone tone) { return KickDrum(tone); }
Instrument SnareOf(SnareTone tone) { return SnareDrum(tone); }
Instrument HatOf(bool open) { return HiHats(open); }
Instrument ClapOf() { return Claps(); }
Instrument CrashOf() { return CrashCymbal(); }
Instrument TomOf(float pitch) { return TomDrum(pitch); }
// The bass, chord, pad and lead tracks all become instruments here, each voiced by PatchVoice from
// its Patch; the drums use the wrappers above.
Instrument PatchOf(const Patch& p) { return InstrumentOf<PatchVoice>(p); }

// Used by Asphalt and Win, so a change moves the peak of both. Fields left unset here, as in the
// patches below, keep Patch's own defaults.
Patch PunchBass()
{
    Patch p;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Square;
    p.level2 = 0.5f;
    p.detune2 = -12.0f;
    p.amp = {0.003f, 0.15f, 0.6f, 0.04f};
    p.cutoff = 260.0f;
    p.resonance = 1.3f;
    // The envelope opens the filter in octaves above the cutoff: 3.2 octaves over 260 reach about
    // 260 × 2^3.2, or 2390, at the top, then fall back quickly for the punch.
    p.filterEnvOctaves = 3.2f;
    p.filterEnv = {0.001f, 0.12f, 0.1f, 0.05f};
    p.drive = 1.5f;
    return p;
}

Patch GrittyBass()
{
    Patch p;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Saw;
    p.level2 = 0.8f;
    // Two saws this slightly apart drift in and out of phase, which thickens the note; the same
    // trick serves PowerStab, SawLead and Pad.
    p.detune2 = 0.12f;
    p.subLevel = 0.6f;
    p.amp = {0.002f, 0.2f, 0.7f, 0.03f};
    p.cutoff = 420.0f;
    p.resonance = 1.1f;
    p.filterEnvOctaves = 2.6f;
    p.filterEnv = {0.001f, 0.1f, 0.15f, 0.05f};
    p.drive = 4.0f;
    return p;
}

Patch PulseBass()
{
    Patch p;
    p.wave = Wave::Square;
    p.pulseWidth = 0.3f;
    p.wave2 = Wave::Saw;
    p.level2 = 0.4f;
    p.detune2 = 0.07f;
    p.amp = {0.002f, 0.12f, 0.35f, 0.05f};
    p.cutoff = 380.0f;
    p.resonance = 1.6f;
    p.filterEnvOctaves = 2.5f;
    p.filterEnv = {0.001f, 0.09f, 0.0f, 0.05f};
    p.drive = 0.8f;
    return p;
}

// Sets no second wave and no filter envelope, so its body comes from the triangle and the sub
// level. Menu and Lose share it.
Patch RoundBass()
{
    Patch p;
    p.wave = Wave::Triangle;
    p.subLevel = 0.7f;
    p.amp = {0.004f, 0.3f, 0.6f, 0.08f};
    p.cutoff = 900.0f;
    p.drive = 0.6f;
    return p;
}

// Shared by Asphalt, Rooftop and Win. The chords given to it in the two loops hold only root,
// fifth and octave, which keeps heavy drive from turning muddy; Win gives it full triads.
Patch PowerStab()
{
    Patch p;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Saw;
    p.level2 = 0.9f;
    p.detune2 = 0.15f;
    p.amp = {0.002f, 0.14f, 0.35f, 0.08f};
    p.cutoff = 1400.0f;
    p.resonance = 0.9f;
    p.filterEnvOctaves = 1.5f;
    p.filterEnv = {0.001f, 0.12f, 0.0f, 0.05f};
    p.drive = 3.0f;
    return p;
}

// Shared by Asphalt, Rooftop and Win, so adjusting it for one of them changes the measured level
// of all three.
Patch SquareLead()
{
    Patch p;
    p.wave = Wave::Square;
    p.wave2 = Wave::Square;
    p.pulseWidth = 0.45f;
    p.level2 = 0.5f;
    p.detune2 = 0.08f;
    p.amp = {0.004f, 0.12f, 0.75f, 0.09f};
    p.cutoff = 3200.0f;
    p.resonance = 0.8f;
    p.vibratoRate = 5.5f;
    p.vibratoDepth = 0.15f;
    p.slide = -0.8f;
    p.slideTime = 0.035f;
    p.drive = 0.5f;
    return p;
}

Patch SawLead()
{
    Patch p;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Saw;
    p.level2 = 0.8f;
    p.detune2 = 0.11f;
    p.amp = {0.01f, 0.2f, 0.7f, 0.15f};
    p.cutoff = 1800.0f;
    p.resonance = 1.0f;
    p.filterEnvOctaves = 1.2f;
    p.filterEnv = {0.005f, 0.25f, 0.3f, 0.1f};
    p.vibratoRate = 5.0f;
    p.vibratoDepth = 0.2f;
    return p;
}

// The slow envelope suits chords held for a bar or more. Asphalt, Neon, Menu and Lose all use it.
Patch Pad()
{
    Patch p;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Saw;
    p.level2 = 0.9f;
    p.detune2 = 0.14f;
    p.amp = {0.25f, 0.6f, 0.75f, 0.5f};
    p.cutoff = 1100.0f;
    p.resonance = 0.8f;
    return p;
}

// Menu uses this twice, for the off-beat chords and for the hook, so both change together.
Patch Pluck()
{
    Patch p;
    p.wave = Wave::Triangle;
    p.wave2 = Wave::Sine;
    p.level2 = 0.35f;
    p.detune2 = 12.0f;
    p.amp = {0.003f, 0.45f, 0.0f, 0.25f};
    p.cutoff = 2600.0f;
    p.filterEnvOctaves = 1.0f;
    p.filterEnv = {0.001f, 0.2f, 0.0f, 0.1f};
    return p;
}

Patch Arp()
{
    Patch p;
    p.wave = Wave::Square;
    p.pulseWidth = 0.25f;
    p.amp = {0.002f, 0.09f, 0.2f, 0.06f};
    p.cutoff = 1700.0f;
    p.resonance = 1.4f;
    p.filterEnvOctaves = 1.5f;
    p.filterEnv = {0.001f, 0.07f, 0.0f, 0.05f};
    return p;
}

// ---------------------------------------------------------------- writing patterns

// A token held for `steps` steps.
std::string Held(std::string_view token, int steps)
{
    // The token itself fills the first step, so the loop starts at 1: Held("e4", 3) gives "e4 - -
    // ". A count below 1 still yields the token, and so still takes one step.
    std::string out(token);
    for (int i = 1; i < steps; ++i)
        out += " -";
    return out + " ";
}

// Rests are written out step by step to keep a part on the bar grid: Rest(16 * 8) is the eight
// silent bars before a lead. Zero or less gives empty text.
std::string Rest(int steps)
{
    std::string out;
    for (int i = 0; i < steps; ++i)
        out += ". ";
    return out;
}

// A bar template with R for the root note and H for the root an octave up.
std::string Bass(std::string_view bar, std::string_view root, std::string_view high)
{
    std::string out;
    std::size_t i = 0;
    while (i < bar.size()) {
        const char c = bar[i];
        // A letter is replaced only when a space or the end of the text stands on both sides. "R .
        // H " with a1 and a2 becomes "a1 . a2 ", while an R with a suffix, or joined to another
        // note by +, would be copied as a plain R.
        const bool alone = (i + 1 >= bar.size() || bar[i + 1] == ' ') && (i == 0 || bar[i - 1] == ' ');
        if (alone && c == 'R')
            out += root;
        else if (alone && c == 'H')
            out += high;
        else
            out += c;
        ++i;
    }
    // The added space keeps bars apart when they are joined, even for a template that does not end
    // in one. The templates used here do, so their joins hold two spaces.
    return out + " ";
}

// Takes the samples by value and scales that copy in place, so a fresh render can be passed
// straight in and handed back at the wanted peak.
Stereo Master(Stereo s, float peak = 0.88f)
{
    Normalize(s, peak);
    return s;
}

} // namespace

// ---------------------------------------------------------------- fight loops

Loop Asphalt()
{
    // Sixteen bars make 256 steps. The bass, stabs, pad and riff are written to that full length;
    // the drum patterns are 64 steps and the crash 128, both of which divide 256 evenly.
    Sequencer song(140.0f, 16);
    song.echo = {3.0f, 0.3f, 0.45f, 0.5f};

    const std::string kick = "X . . x . . x . X . . . . . x . ";
    const std::string kickFill = "X . . x . . x . X . X . X . X X ";
    song.AddTrack(KickOf({52.0f, 1.0f, 0.32f, 0.6f, 1.5f}), Repeat(kick, 3) + kickFill, {0.95f});
    const std::string snare = ". . . . X . . . . . . . X . . . ";
    const std::string snareFill = ". . . . X . . . . . o . X o X X ";
    song.AddTrack(SnareOf({190.0f, 1.0f, 0.17f, 0.8f}), Repeat(snare, 3) + snareFill, {0.8f, 0.05f});
    // The closed hat leaves step 14 of each bar empty, counting from 0, because the open hat on
    // the next track sounds there.
    song.AddTrack(HatOf(false), Repeat("x . X . x . X . x . X . x . . . ", 4), {0.42f, 0.3f});
    song.AddTrack(HatOf(true), Repeat(Rest(14) + "x . ", 4), {0.22f, 0.3f});
    song.AddTrack(CrashOf(), "X " + Rest(16 * 8 - 1), {0.35f, -0.2f, 0.0f, 1});

    // Am Am F G | Am Am F E, then F G Am Am | F G E E under the riff.
    const std::string drive = "R . R H . R . R R . R H . R H . ";
    std::string bass;
    // The first element must name std::pair: the list takes its type from it, and the bare braces
    // after it could not be deduced alone. One pair makes one bar.
    for (auto [r, h] : {std::pair{"a1", "a2"},
                        {"a1", "a2"},
                        {"f1", "f2"},
                        {"g1", "g2"},
                        {"a1", "a2"},
                        {"a1", "a2"},
                        {"f1", "f2"},
                        {"e1", "e2"},
                        {"f1", "f2"},
                        {"g1", "g2"},
                        {"a1", "a2"},
                        {"a1", "a2"},
                        {"f1", "f2"},
                        {"g1", "g2"},
                        {"e1", "e2"},
                        {"e1", "e2"}})
        bass += Bass(drive, r, h);
    song.AddTrack(PatchOf(PunchBass()), bass, {0.75f});

    // The chord falls on steps 0, 3 and 10, and the rests fill the bar: 1 + 2 + 1 + 6 + 1 + 5 =
    // 16. Any edit has to keep that sum, or later bars slide against the other tracks.
    auto stabBar = [](std::string_view chord) {
        return std::string(chord) + " . . " + std::string(chord) + " . . . . . . " + std::string(chord) +
               " . . . . . ";
    };
    std::string stabs;
    for (auto c :
         {"a2+e3+a3", "a2+e3+a3", "f2+c3+f3", "g2+d3+g3", "a2+e3+a3", "a2+e3+a3", "f2+c3+f3", "e2+b2+e3",
          "f2+c3+f3", "g2+d3+g3", "a2+e3+a3", "a2+e3+a3", "f2+c3+f3", "g2+d3+g3", "e2+b2+e3", "e2+b2+e3"})
        stabs += stabBar(c);
    song.AddTrack(PatchOf(PowerStab()), stabs, {0.28f, -0.25f});

    // The pad supplies the thirds that the stabs leave out: c4 makes the A chord minor, and g#3
    // makes the E chord major. The two lists must therefore stay in the same order.
    std::string pad;
    for (auto c :
         {"a3+c4+e4", "a3+c4+e4", "f3+a3+c4", "g3+b3+d4", "a3+c4+e4", "a3+c4+e4", "f3+a3+c4", "e3+g#3+b3",
          "f3+a3+c4", "g3+b3+d4", "a3+c4+e4", "a3+c4+e4", "f3+a3+c4", "g3+b3+d4", "e3+g#3+b3", "e3+g#3+b3"})
        pad += Held(c, 16);
    song.AddTrack(PatchOf(Pad()), pad, {0.12f, 0.2f, 0.0f, 1});

    const std::string riff = "a4 - . c5 - . d5 - e5 - - - d5 . c5 . "
                             "d5 - . c5 - . a4 - g4 - - - a4 - - - "
                             "e5 - . e5 . g5 - e5 d5 - c5 - a4 - - - "
                             "c5 . a4 . c5 . d5 - e5 - - - - - - - "
                             "a5 - . g5 - . e5 - d5 - - - e5 . d5 . "
                             "d5 - . e5 - . g5 - a5 - - - g5 - e5 - "
                             "g#4 - - - b4 - - - e5 - - - g#5 - - - "
                             "e5 - - - - - - - d5 - c5 - b4 - g#4 - ";
    // Eight bars of rest and eight lines of 16 steps fill the loop, so the riff enters on bar 9
    // with the second chord sequence.
    song.AddTrack(PatchOf(SquareLead()), Rest(16 * 8) + riff, {0.3f, 0.1f, 0.35f, 1});
    // The braces fill Loop's members in order. Without std::move the named song would be copied
    // into it.
    return {std::move(song), 0.88f};
}

Loop Neon()
{
    Sequencer song(124.0f, 16);
    song.echo = {3.0f, 0.42f, 0.5f, 1.0f};

    song.AddTrack(KickOf({48.0f, 0.8f, 0.4f, 0.4f, 1.0f}), Repeat("X . . . x . . . x . . . x . . . ", 4),
                  {0.95f});
    song.AddTrack(ClapOf(), Repeat(". . . . X . . . . . . . X . . . ", 4), {0.45f, 0.0f, 0.35f});
    song.AddTrack(SnareOf({210.0f, 0.7f, 0.12f, 0.3f}), Repeat(". . . . X . . . . . . . X . . . ", 4),
                  {0.35f});
    song.AddTrack(HatOf(false), Repeat("o o x o o o x o o o x o o o x o ", 4), {0.36f, -0.35f});
    song.AddTrack(HatOf(true), Repeat(". . x . . . x . . . x . . . x . ", 4), {0.12f, 0.35f});
    song.AddTrack(CrashOf(), "X " + Rest(16 * 8 - 1), {0.3f, 0.2f, 0.0f, 1});

    // Dm Bb C A, two bars each, twice.
    const std::string pulse = "R . H . R . H . R . H . R . H . ";
    std::string bass;
    // Two halves of four chords, two bars each, give the 16 bars. The pad covers the same span
    // with one 32-step hold per chord, and the arpeggio with two bars per chord.
    for (int half = 0; half < 2; ++half)
        for (auto [r, h] : {std::pair{"d2", "d3"}, {"bb1", "bb2"}, {"c2", "c3"}, {"a1", "a2"}})
            bass += Bass(pulse, r, h) + Bass(pulse, r, h);
    song.AddTrack(PatchOf(PulseBass()), bass, {0.7f});

    std::string pad;
    for (int half = 0; half < 2; ++half)
        for (auto c : {"d3+f3+a3+d4", "bb2+d3+f3+bb3", "c3+e3+g3+c4", "a2+c#3+e3+a3"})
            pad += Held(c, 32);
    song.AddTrack(PatchOf(Pad()), pad, {0.16f, 0.0f, 0.2f, 1});

    // Four notes played four times fill the 16 steps. Each chord then gets a second bar with the
    // notes in another order.
    auto arpBar = [](std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
        std::string bar;
        for (int i = 0; i < 4; ++i)
            bar += std::string(a) + " " + std::string(b) + " " + std::string(c) + " " + std::string(d) + " ";
        return bar;
    };
    std::string arp;
    for (int half = 0; half < 2; ++half) {
        arp += arpBar("d4", "f4", "a4", "d5") + arpBar("a4", "f4", "d4", "a4");
        arp += arpBar("bb3", "d4", "f4", "bb4") + arpBar("f4", "d4", "bb3", "f4");
        arp += arpBar("c4", "e4", "g4", "c5") + arpBar("g4", "e4", "c4", "g4");
        arp += arpBar("a3", "c#4", "e4", "a4") + arpBar("e4", "c#4", "a3", "e4");
    }
    song.AddTrack(PatchOf(Arp()), arp, {0.16f, 0.45f, 0.4f});

    const std::string lead = "a4 - - - - - - - f4 - g4 - a4 - - - "
                             "c5 - - - a4 - - - g4 - - - f4 - e4 - "
                             "f4 - - - - - - - d4 - f4 - bb4 - - - "
                             "a4 - - - g4 - - - f4 - - - d4 - - - "
                             "e4 - - - g4 - - - c5 - - - e5 - - - "
                             "d5 - - - c5 - - - g4 - - - e4 - - - "
                             "c#5 - - - - - - - e5 - - - a4 - - - "
                             "g4 - - - f4 - - - e4 - - - c#4 - - - ";
    // Two lines of the lead go to each chord, so its c#5 arrives with the A major bars, where the
    // pad also has a c#.
    song.AddTrack(PatchOf(SawLead()), Rest(16 * 8) + lead, {0.24f, -0.1f, 0.45f, 1});
    return {std::move(song), 0.88f};
}

Loop Rooftop()
{
    Sequencer song(165.0f, 16);
    song.echo = {3.0f, 0.3f, 0.5f, 0.5f};

    const std::string kick = "X . . . . . . . . . X . . . . . ";
    const std::string kick2 = "X . . . . . . . . . X . . x . . ";
    song.AddTrack(KickOf({55.0f, 1.2f, 0.28f, 0.7f, 2.0f}),
                  kick + kick2 + kick + "X . . . . . . . . . X . X . X . ", {1.0f});
    const std::string snare = ". . . . X . . o . o . . X . . . ";
    const std::string snareFill = ". . . . X . . o . o . . X . X X ";
    song.AddTrack(SnareOf({200.0f, 1.2f, 0.15f, 1.2f}), Repeat(snare, 3) + snareFill, {0.85f, -0.05f});
    song.AddTrack(HatOf(false),
                  Repeat("x . x . x . X . x . x . x . X . ", 3) + "x . x . x . X . x . x . x . . . ",
                  {0.42f, 0.3f});
    // Sounds once in four bars, at step 48 + 14 = 62, the place the closed hat's last bar leaves
    // empty.
    song.AddTrack(HatOf(true), Rest(16 * 3 + 14) + "x . ", {0.25f, 0.3f});
    // Seven bars and twelve steps of rest put the toms on the last beat of bar 8, leading into the
    // next eight.
    song.AddTrack(TomOf(95.0f), Rest(16 * 7 + 12) + "X . x . ", {0.5f, -0.3f, 0.0f, 1});
    song.AddTrack(CrashOf(), "X " + Rest(16 * 8 - 1), {0.35f, -0.2f, 0.0f, 1});

    // Em Em C D twice, then Em G C B twice.
    auto riff = [](std::string_view r, std::string_view h, std::string_view third, std::string_view fourth) {
        return std::string(r) + " - . " + std::string(r) + " . . " + std::string(h) + " . " +
               std::string(third) + " - . " + std::string(fourth) + " . . " + std::string(r) + " . ";
    };
    std::string bass;
    for (int half = 0; half < 2; ++half) {
        bass += riff("e1", "e2", "g1", "a1") + riff("e1", "e2", "d2", "b1");
        bass += riff("c2", "c3", "b1", "a1") + riff("d2", "d3", "f#1", "a1");
    }
    for (int half = 0; half < 2; ++half) {
        bass += riff("e1", "e2", "g1", "a1") + riff("g1", "g2", "b1", "d2");
        bass += riff("c2", "c3", "b1", "a1") + riff("b1", "b2", "d#2", "f#1");
    }
    song.AddTrack(PatchOf(GrittyBass()), bass, {0.62f});

    auto stabBar = [](std::string_view chord) {
        const std::string c(chord);
        return c + " . . " + c + " . . " + c + " . . . " + c + "? . . . . . ";
    };
    std::string stabs;
    for (int half = 0; half < 2; ++half)
        for (auto c : {"e3+b3+e4", "e3+b3+e4", "c3+g3+c4", "d3+a3+d4"})
            stabs += stabBar(c);
    for (int half = 0; half < 2; ++half)
        for (auto c : {"e3+b3+e4", "g3+d4+g4", "c3+g3+c4", "b2+f#3+b3"})
            stabs += stabBar(c);
    song.AddTrack(PatchOf(PowerStab()), stabs, {0.24f, 0.3f});

    const std::string runs = "e5 . b4 . g4 . e4 . g4 . b4 . e5 . g5 . "
                             "f#5 . e5 . d5 . b4 . d5 - - - b4 - - - "
                             "e5 . b4 . g4 . e4 . g4 . b4 . e5 . g5 . "
                             "a5 - - - g5 - f#5 - g5 - - - b5 - - - "
                             "e5 . b4 . g4 . e4 . g4 . b4 . e5 . g5 . "
                             "f#5 . e5 . d5 . b4 . d5 - - - b4 - - - "
                             "c5 . e5 . g5 . c6 . b5 - a5 - g5 - e5 - "
                             "d#5 - - - f#5 - - - b5 - - - - - - - ";
    song.AddTrack(PatchOf(SquareLead()), Rest(16 * 8) + runs, {0.26f, -0.15f, 0.35f, 1});
    return {std::move(song), 0.88f};
}

// ---------------------------------------------------------------- menus

Loop Menu()
{
    // Eight bars, so full-length parts here are 128 steps, half of those in the fight loops.
    Sequencer song(92.0f, 8);
    song.swing = 0.28f;
    song.echo = {3.0f, 0.35f, 0.55f, 1.0f};

    song.AddTrack(KickOf({50.0f, 0.6f, 0.38f, 0.4f, 0.8f}),
                  Repeat("X . . . . . . x . . X . . . . . ", 3) + "X . . . . . . x . . X . . x . . ", {0.9f});
    song.AddTrack(SnareOf({175.0f, 0.8f, 0.16f, 0.4f}), Repeat(". . . . X . . . . . . . X . . o ", 4),
                  {0.6f});
    song.AddTrack(HatOf(false), Repeat("x . x . x . x . x . x . x . x o ", 4), {0.4f, 0.3f});

    // Cm7 Abmaj7 Fm7 G7, twice.
    std::string bass;
    for (int half = 0; half < 2; ++half)
        for (auto [r, h] : {std::pair{"c2", "c3"}, {"ab1", "ab2"}, {"f1", "f2"}, {"g1", "g2"}})
            bass += Bass("R - - . . . . R . . H - . R . . ", r, h);
    song.AddTrack(PatchOf(RoundBass()), bass, {0.8f});

    // The chords start on steps 2, 10 and 12, leaving step 0 to the kick and the bass root.
    auto keysBar = [](std::string_view chord) {
        const std::string c(chord);
        return ". . " + c + " - . . . . . . " + c + "? . " + c + " - . . ";
    };
    std::string keys;
    for (int half = 0; half < 2; ++half)
        for (auto c : {"c4+eb4+g4+bb4", "ab3+c4+eb4+g4", "f3+ab3+c4+eb4", "g3+b3+d4+f4"})
            keys += keysBar(c);
    song.AddTrack(PatchOf(Pluck()), keys, {0.22f, -0.2f, 0.4f});

    std::string pad;
    for (int half = 0; half < 2; ++half)
        for (auto c : {"c3+g3+eb4", "ab2+eb3+c4", "f2+c3+ab3", "g2+d3+b3"})
            pad += Held(c, 16);
    song.AddTrack(PatchOf(Pad()), pad, {0.1f, 0.25f, 0.0f, 1});

    // The hook waits four bars, plays in bar 5, rests in bar 6 and returns for bar 7. In bar 8 it
    // holds b4, the third of G7, for half the bar, then stays silent until the loop starts over.
    const std::string hook = Rest(16 * 4) + "g4 - - - eb5 - d5 - c5 - - - bb4 - g4 - " + Rest(16) +
                             "f4 - - - ab4 - c5 - eb5 - - - d5 - - - " + "b4 - - - - - - - " + Rest(8);
    song.AddTrack(PatchOf(Pluck()), hook, {0.3f, 0.15f, 0.5f, 1});
    return {std::move(song), 0.8f};
}

// Makes the whole loop at once, whereas the game's clips are streamed in blocks with a fixed gain
// of peak over level; for Menu that is 0.8 / 1.813, about 0.44.
Stereo Render(const Loop& loop, std::uint64_t seed) { return Master(loop.score.Render(seed), loop.peak); }

// ---------------------------------------------------------------- jingles

Jingle Win()
{
    // Every part is written to 32 steps, two bars. The chords go C, F, G and back to C on step 16,
    // where lead, stabs, bass, kick and crash all land together.
    Sequencer song(160.0f, 2);
    song.echo = {3.0f, 0.25f, 0.5f, 0.5f};
    song.AddTrack(PatchOf(SquareLead()), "c5 . e5 . g5 . c6 - - - g5 . c6 - - - " + Held("e6!", 16),
                  {0.4f, 0.1f, 0.3f, 1});
    song.AddTrack(PatchOf(PowerStab()),
                  "c4+e4+g4 . . . . . . . f4+a4+c5 . . . g4+b4+d5 . . . " + Held("c4+e4+g4+c5", 12) + Rest(4),
                  {0.3f, -0.2f, 0.0f, 1});
    song.AddTrack(PatchOf(PunchBass()), "c2 . . . . . . . f1 . . . g1 . . . " + Held("c2", 8) + Rest(8),
                  {0.7f});
    song.AddTrack(KickOf({52.0f, 1.0f, 0.35f, 0.6f, 1.5f}),
                  "X . . . . . . . X . . . X . . . X . . . " + Rest(12), {0.9f});
    song.AddTrack(SnareOf({190.0f, 1.0f, 0.17f, 0.8f}), Rest(12) + "o o x X " + Rest(16), {0.7f});
    song.AddTrack(CrashOf(), Rest(16) + "X " + Rest(15), {0.45f, 0.0f, 0.0f, 1});
    // Two bars at 160 BPM take 3 seconds, and a longest of 0 leaves the ending uncut, so the
    // ring-out sets the length. Sounds.cpp keeps it as 192893 frames.
    return {std::move(song), 0.3f, 0.0f, 0.88f};
}

Jingle Lose()
{
    // Two bars at 84 BPM take 8 × 60 / 84, about 5.7 seconds, more than the 5-second limit given
    // below. The final notes are thus cut while still held, with the fade running from 3.8 to 5
    // seconds.
    Sequencer song(84.0f, 2);
    song.echo = {4.0f, 0.3f, 0.6f, 1.0f};
    // SawLead returns a new Patch on each call, so these changes do not reach Neon's lead.
    Patch sad = SawLead();
    sad.vibratoDepth = 0.35f;
    sad.vibratoRate = 4.0f;
    sad.slide = 0.6f;
    sad.slideTime = 0.12f;
    // The melody falls by semitones, three notes of four steps each and a last one of 20, making
    // 32. Pad, bass and tom all change or strike at step 12 with that last note.
    song.AddTrack(PatchOf(sad), "e4 - - . d#4 - - . d4 - - . " + Held("c#4", 20), {0.35f, 0.0f, 0.35f, 1});
    song.AddTrack(PatchOf(Pad()), Held("a2+e3+a3", 12) + Held("a1+e2+a2", 20), {0.22f});
    song.AddTrack(PatchOf(RoundBass()), Held("a1", 12) + Held("a0", 20), {0.6f});
    song.AddTrack(TomOf(70.0f), Rest(12) + "X " + Rest(19), {0.8f});
    // The last long note fades away rather than ringing on over the result screen.
    return {std::move(song), 1.2f, 5.0f, 0.8f};
}

Stereo Unmastered(const Jingle& jingle, std::uint64_t seed)
{
    Stereo s = jingle.score.RenderOnce(seed);
    // Zero means no limit. Taking the smaller length means a jingle that ends early is not padded
    // out to the limit.
    if (jingle.longest > 0.0f)
        s.Resize(std::min(s.frames(), FramesFor(jingle.longest)));
    // Fading has to follow the cut, since a fade applied first would be cut off with the tail and
    // leave an abrupt end.
    FadeOut(s, jingle.fade);
    return s;
}

Stereo Render(const Jingle& jingle, std::uint64_t seed)
{
    // Scaling comes after the cut and fade, so the peak is that of the samples actually kept, the
    // same ones Unmastered returns for measuring a level.
    return Master(Unmastered(jingle, seed), jingle.peak);
}

} // namespace content::songs
