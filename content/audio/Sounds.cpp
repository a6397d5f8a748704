#include "content/audio/Sounds.h"

#include "content/audio/Effects.h"
#include "content/audio/Songs.h"
#include "content/audio/synth/Rng.h"
#include "content/audio/synth/SongStream.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace content {
namespace {

using ClipMaker = std::function<std::shared_ptr<engine::AudioClip>(const std::string& name)>;

struct SoundEntry
{
    std::string path;
    ClipMaker make;
};

// An effect's recipe gives its samples from a seed. Each keeps its length,
// measured once (the tests check it), so that a source can play it and keep
// time without it: a game without sound never makes it, and one with sound
// makes it while the scene that plays it loads (see CachedClip), never in the
// middle of a fight.
template <class F>
SoundEntry Sound(std::string path, F recipe, std::size_t frames)
{
    const std::uint64_t seed = SoundSeed(path);
    return {std::move(path), [recipe, seed, frames](const std::string& name) {
                return std::make_shared<engine::AudioClip>(name, 1, frames,
                                                           engine::AudioClip::SampleSource([recipe, seed] {
                                                               return synth::ClipSamples(recipe(seed));
                                                           }));
            }};
}

// A loop's length is known from its score, so a source can play it and keep
// time without it; its samples are made while it is heard, a block ahead of
// where it plays (a SongStream), and never kept whole.
SoundEntry Music(const MusicLoop& music)
{
    const songs::Loop loop = music.make();
    auto score = std::make_shared<const synth::Sequencer>(loop.score);
    const std::uint64_t seed = SoundSeed(music.path);
    const float gain = loop.peak / music.level; // as Normalize scales the whole loop
    return {music.path, [score, seed, gain](const std::string& name) {
                return std::make_shared<engine::AudioClip>(
                    name, 2, score->loopFrames(), engine::AudioClip::StreamSource([score, seed, gain] {
                        return std::make_unique<synth::SongStream>(score, seed, gain);
                    }));
            }};
}

// A jingle, played once, is streamed the same way, bit for bit (nothing rings into it).
SoundEntry Music(const MusicJingle& music)
{
    const songs::Jingle jingle = music.make();
    auto score = std::make_shared<const synth::Sequencer>(jingle.score);
    const std::uint64_t seed = SoundSeed(music.path);
    const float gain = jingle.peak / music.level;
    const synth::SongStream::Once once{music.frames, jingle.fade};
    return {music.path, [score, seed, gain, once](const std::string& name) {
                return std::make_shared<engine::AudioClip>(
                    name, 2, once.frames, engine::AudioClip::StreamSource([score, seed, gain, once] {
                        return std::make_unique<synth::SongStream>(score, seed, gain, once);
                    }));
            }};
}

const std::vector<SoundEntry>& Entries()
{
    static const std::vector<SoundEntry> entries = [] {
        std::vector<SoundEntry> e;
        e.push_back(Sound("Audio/SFX/hit_light", sfx::HitLight, 9702));
        e.push_back(Sound("Audio/SFX/hit_heavy", sfx::HitHeavy, 22050));
        e.push_back(Sound(
            "Audio/SFX/swing_1", [](std::uint64_t s) { return sfx::Swing(s, 0.18f); }, 7938));
        e.push_back(Sound(
            "Audio/SFX/swing_2", [](std::uint64_t s) { return sfx::Swing(s, 0.2f); }, 8820));
        e.push_back(Sound(
            "Audio/SFX/swing_3", [](std::uint64_t s) { return sfx::Swing(s, 0.23f); }, 10143));
        e.push_back(Sound("Audio/SFX/swing_heavy", sfx::SwingHeavy, 14994));
        e.push_back(Sound("Audio/SFX/step_1", sfx::Step, 5292));
        e.push_back(Sound("Audio/SFX/step_2", sfx::Step, 5292));
        e.push_back(Sound("Audio/SFX/step_3", sfx::Step, 5292));
        e.push_back(Sound(
            "Audio/SFX/hurt_1", [](std::uint64_t s) { return sfx::Hurt(s, 0); }, 10584));
        e.push_back(Sound(
            "Audio/SFX/hurt_2", [](std::uint64_t s) { return sfx::Hurt(s, 1); }, 10584));
        e.push_back(Sound("Audio/SFX/knockdown", sfx::Knockdown, 30870));
        e.push_back(Sound("Audio/SFX/death", sfx::Death, 62622));
        e.push_back(Sound("Audio/SFX/skill1_air", sfx::Skill1Air, 24255));
        e.push_back(Sound("Audio/SFX/skill1_bomb", sfx::Skill1Bomb, 53802));
        e.push_back(Sound("Audio/SFX/skill2_air", sfx::Skill2Air, 35280));
        e.push_back(Sound("Audio/SFX/skill2_feng", sfx::Skill2Feng, 48510));
        e.push_back(Sound("Audio/SFX/skill3_air", sfx::Skill3Air, 19845));
        e.push_back(Sound("Audio/SFX/skill3_feng", sfx::Skill3Feng, 44100));
        e.push_back(Sound("Audio/SFX/skill3_hit", sfx::Skill3Hit, 53802));
        e.push_back(Sound("Audio/UI/click", sfx::Click, 2646));
        const std::vector<MusicLoop>& loops = MusicLoops();
        for (std::size_t i = 0; i < 3; ++i)
            e.push_back(Music(loops[i]));
        for (const MusicJingle& jingle : MusicJingles())
            e.push_back(Music(jingle));
        e.push_back(Music(loops[3]));
        return e;
    }();
    return entries;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

} // namespace

std::uint64_t SoundSeed(const std::string& path)
{
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (const char c : path)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return synth::Rng::Mix(h, 2026);
}

const std::vector<MusicLoop>& MusicLoops()
{
    // Levels as hexadecimal floats: the exact peaks, so the clip is the whole loop's samples bit for bit.
    static const std::vector<MusicLoop> loops = {
        {"Audio/BGM/street_1", songs::Asphalt, 0x1.339628p+1f},
        {"Audio/BGM/street_2", songs::Neon, 0x1.1e39fap+1f},
        {"Audio/BGM/street_3", songs::Rooftop, 0x1.627b3ap+1f},
        {"Audio/Music/menu", songs::Menu, 0x1.d00b4ap+0f},
    };
    return loops;
}

const std::vector<MusicJingle>& MusicJingles()
{
    static const std::vector<MusicJingle> jingles = {
        {"Audio/Jingle/win", songs::Win, 192893, 0x1.2adcd6p+1f},
        {"Audio/Jingle/lose", songs::Lose, 220500, 0x1.c79136p+0f},
    };
    return jingles;
}

void RegisterSounds()
{
    engine::ResourceRegistry& registry = engine::Resources::Registry();
    for (const SoundEntry& e : Entries()) {
        const ClipMaker make = e.make;
        const std::string name = NameOf(e.path);
        registry.RegisterLazy<engine::AudioClip>(e.path, [make, name] { return make(name); });
    }
}

const std::vector<std::string>& SoundPaths()
{
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p;
        for (const SoundEntry& e : Entries())
            p.push_back(e.path);
        return p;
    }();
    return paths;
}

} // namespace content
