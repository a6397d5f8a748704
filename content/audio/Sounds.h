#pragma once
// The game's sound set, synthesised by code. RegisterSounds registers every
// clip as an engine::AudioClip resource. Effects are made on their first
// Load; music when a source that is heard first plays it, so a run that never
// plays music, or plays it silently (headless), never pays for it.
//
//   Audio/SFX/hit_light, hit_heavy        landed blows (ordinary, the fourth attack's)
//   Audio/SFX/swing_1, swing_2, swing_3   whooshes of attacks one to three
//   Audio/SFX/swing_heavy                 whoosh of the fourth attack
//   Audio/SFX/step_1, step_2, step_3      footsteps
//   Audio/SFX/hurt_1, hurt_2              taking a normal hit
//   Audio/SFX/knockdown                   thrown down onto the street
//   Audio/SFX/death                       a fighter's last groan and fall
//   Audio/SFX/skill1_air, skill1_bomb     skill 1: the burst gathers, the bomb goes off
//   Audio/SFX/skill2_air, skill2_feng     skill 2: the dark energy gathers, the wave travels
//   Audio/SFX/skill3_air, skill3_feng, skill3_hit
//                                         skill 3: the rise, the flames, the strike
//   Audio/UI/click                        interface buttons
//   Audio/BGM/street_1, street_2, street_3
//                                         fight music loops (the fight's player picks one)
//   Audio/Jingle/win, Audio/Jingle/lose   the result screen's music, played once
//   Audio/Music/menu                      menus and lobby, a loop
//
// Loops are made to repeat without a seam; sources that play them set loop.

#include "content/audio/Songs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

void RegisterSounds();

// Every path RegisterSounds registers, in the order above.
const std::vector<std::string>& SoundPaths();

// The seed a sound is made with, its own, taken from its path.
std::uint64_t SoundSeed(const std::string& path);

// The music loops, made a block at a time (Sequencer::RenderClip). The
// mastering gain must be known before the first block, so each keeps its
// loop's own peak before mastering, `level`, measured once; the tests check
// it against the loop made whole.
struct MusicLoop
{
    const char* path;
    songs::Loop (*make)();
    float level;
};
const std::vector<MusicLoop>& MusicLoops();
// The jingles, streamed too: each keeps its length as well.
struct MusicJingle
{
    const char* path;
    songs::Jingle (*make)();
    std::size_t frames;
    float level;
};
const std::vector<MusicJingle>& MusicJingles();

} // namespace content
