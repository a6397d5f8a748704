// The game's sound set: every clip is there, sounds, does not clip, and the
// music loops are loops.

#include "content/audio/Sounds.h"
#include "content/audio/synth/Fx.h"
#include "content/audio/synth/SongStream.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "tests/engine/audio/WavFile.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace engine;

namespace {

class SoundSetTest : public sftest::EngineTest
{
protected:
    SoundSetTest() { content::RegisterSounds(); }
};

struct Level
{
    float peak = 0;
    float rms = 0;
    bool finite = true;
};

Level Measure(const AudioClip& c)
{
    Level l;
    double sum = 0;
    for (const std::int16_t sample : c.data()) {
        const float v = sample * AudioClip::kSampleStep;
        l.finite = l.finite && std::isfinite(v);
        l.peak = std::max(l.peak, std::fabs(v));
        sum += static_cast<double>(v) * v;
    }
    l.rms =
        c.data().empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(c.data().size())));
    return l;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Loading a sound costs nothing until it is heard (a fight loads all three
// loops and both jingles and hears one loop, and a headless run hears none):
// every clip's length is known without making it, and is the length it has
// when made; music is streamed.
TEST_F(SoundSetTest, SoundsAreMadeOnlyWhenHeardAndKnowTheirLengths)
{
    for (const std::string& path : content::SoundPaths()) {
        SCOPED_TRACE(path);
        const auto clip = Resources::Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        const std::size_t frames = clip->frames();
        EXPECT_FALSE(clip->made());
        EXPECT_EQ(clip->streamed(), clip->channels() == 2); // music
        EXPECT_EQ(clip->data().size(), static_cast<std::size_t>(clip->channels()) * frames)
            << "measured again: " << clip->data().size() / static_cast<std::size_t>(clip->channels());
    }
}

// Loops are streamed: made while they play, with the mastering level kept
// for each. What the stream plays is the loop made whole and normalised,
// within a 16-bit step on its first pass (where the echo starts from a
// warm-up; later passes are the same bit for bit, see SynthTest), and the
// kept level is the whole loop's peak.
TEST_F(SoundSetTest, StreamedMusicIsTheWholeLoop)
{
    ASSERT_EQ(content::MusicLoops().size(), 4u);
    for (const content::MusicLoop& music : content::MusicLoops()) {
        SCOPED_TRACE(music.path);
        const content::songs::Loop loop = music.make();
        content::synth::Stereo whole = loop.score.Render(content::SoundSeed(music.path));
        const float level = content::synth::Peak(whole);
        EXPECT_EQ(level, music.level)
            << "set the level of " << music.path << " to " << std::hexfloat << level;
        content::synth::Normalize(whole, loop.peak);
        const auto clip = Resources::Load<AudioClip>(music.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->streamed());
        ASSERT_EQ(clip->frames(), whole.frames());
        const std::vector<std::int16_t> expected = content::synth::ClipSamples(whole);
        const std::vector<std::int16_t>& streamed = clip->data();
        int worst = 0;
        std::size_t off = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            worst = std::max(worst, std::abs(streamed[i] - expected[i]));
            off += streamed[i] != expected[i];
        }
        EXPECT_LE(worst, 1) << off << " samples differ";
    }
    // Jingles are streamed bit for bit: nothing rings into their start.
    ASSERT_EQ(content::MusicJingles().size(), 2u);
    for (const content::MusicJingle& music : content::MusicJingles()) {
        SCOPED_TRACE(music.path);
        const content::songs::Jingle jingle = music.make();
        content::synth::Stereo whole = content::songs::Unmastered(jingle, content::SoundSeed(music.path));
        const float level = content::synth::Peak(whole);
        EXPECT_EQ(level, music.level)
            << "set the level of " << music.path << " to " << std::hexfloat << level;
        content::synth::Normalize(whole, jingle.peak);
        const auto clip = Resources::Load<AudioClip>(music.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->streamed());
        ASSERT_EQ(clip->frames(), whole.frames());
        EXPECT_TRUE(clip->data() == content::synth::ClipSamples(whole));
    }
}

TEST_F(SoundSetTest, EverySoundHasASaneLengthAndLevel)
{
    ASSERT_FALSE(content::SoundPaths().empty());
    for (const std::string& path : content::SoundPaths()) {
        SCOPED_TRACE(path);
        const auto clip = Resources::Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), path.substr(path.rfind('/') + 1));
        float lo = 0.03f, hi = 2.0f;
        int channels = 1;
        if (StartsWith(path, "Audio/BGM/") || StartsWith(path, "Audio/Music/"))
            lo = 12.0f, hi = 45.0f, channels = 2;
        else if (StartsWith(path, "Audio/Jingle/"))
            lo = 1.5f, hi = 8.0f, channels = 2;
        EXPECT_EQ(clip->channels(), channels);
        EXPECT_GE(clip->length(), lo);
        EXPECT_LE(clip->length(), hi);

        const Level l = Measure(*clip);
        EXPECT_TRUE(l.finite);
        EXPECT_LE(l.peak, 0.97f) << "clips";
        EXPECT_GE(l.peak, 0.3f) << "too quiet";
        EXPECT_GE(l.rms, 0.02f) << "mostly silence";
    }
}

// Loops join without a click: the step from the last frame back to the first
// is no bigger than the loop's ordinary steps.
TEST_F(SoundSetTest, MusicLoopsJoinSeamlessly)
{
    const auto fight = Resources::LoadAll<AudioClip>("Audio/BGM");
    EXPECT_EQ(fight.size(), 3u);
    auto loops = fight;
    loops.push_back(Resources::Load<AudioClip>("Audio/Music/menu"));
    for (const auto& clip : loops) {
        SCOPED_TRACE(clip->name());
        for (int ch = 0; ch < 2; ++ch) {
            float biggest = 0;
            for (std::size_t i = 1; i < clip->frames(); ++i)
                biggest = std::max(biggest, std::fabs(clip->Sample(i, ch) - clip->Sample(i - 1, ch)));
            const float seam = std::fabs(clip->Sample(0, ch) - clip->Sample(clip->frames() - 1, ch));
            EXPECT_LE(seam, 0.5f * biggest);
        }
    }
}

// The fight music loops are distinct pieces, not one piece three times.
TEST_F(SoundSetTest, FightLoopsDiffer)
{
    const auto fight = Resources::LoadAll<AudioClip>("Audio/BGM");
    ASSERT_EQ(fight.size(), 3u);
    for (std::size_t a = 0; a < fight.size(); ++a)
        for (std::size_t b = a + 1; b < fight.size(); ++b)
            EXPECT_GT(std::fabs(fight[a]->length() - fight[b]->length()), 0.5f);
}

// SF_WAV_DIR=/some/folder writes every sound there as a WAV file, to listen to.
TEST_F(SoundSetTest, DumpToWavWhenAsked)
{
    const char* dir = std::getenv("SF_WAV_DIR");
    if (!dir)
        GTEST_SKIP() << "set SF_WAV_DIR to write the sounds as WAV files";
    for (const std::string& path : content::SoundPaths()) {
        const auto clip = Resources::Load<AudioClip>(path);
        std::string file = path;
        for (char& c : file)
            c = c == '/' ? '_' : c;
        EXPECT_TRUE(sftest::WriteWav(*clip, std::string(dir) + "/" + file + ".wav")) << path;
    }
}

} // namespace

namespace {

// What streaming costs, for the README: opening each loop's stream (as a
// scene that plays it loads), a frame's worth of it (735 frames, a 60 Hz
// frame), worst and on average over a pass, and the loop made whole.
TEST(StreamingTiming, DISABLED_PrintsWhatStreamingCosts)
{
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (const content::MusicLoop& music : content::MusicLoops()) {
        const content::songs::Loop loop = music.make();
        const auto score = std::make_shared<const content::synth::Sequencer>(loop.score);
        const std::uint64_t seed = content::SoundSeed(music.path);
        auto t = Clock::now();
        content::synth::SongStream stream(score, seed, loop.peak / music.level);
        const double open = ms(Clock::now() - t);
        std::vector<std::int16_t> frame(2 * 735);
        double worst = 0, total = 0;
        const std::size_t frames = stream.loopFrames() / 735;
        for (std::size_t f = 0; f < frames; ++f) {
            t = Clock::now();
            stream.Read(frame.data(), 735);
            const double d = ms(Clock::now() - t);
            worst = std::max(worst, d);
            total += d;
        }
        t = Clock::now();
        const content::synth::Stereo whole = loop.score.Render(seed);
        const double render = ms(Clock::now() - t);
        std::printf("%-20s open %.1f ms, a frame %.3f ms on average, %.3f ms at worst; whole %.1f ms\n",
                    music.path, open, total / static_cast<double>(frames), worst, render);
    }
    engine::Engine context;
    content::RegisterSounds();
    double effects = 0, jingles = 0;
    std::size_t effectBytes = 0;
    for (const std::string& path : content::SoundPaths()) {
        const auto clip = Resources::Load<AudioClip>(path);
        const bool jingle = StartsWith(path, "Audio/Jingle/");
        if (clip->streamed() && !jingle)
            continue; // the loops, above
        const auto t = Clock::now();
        clip->Make();
        (jingle ? jingles : effects) += ms(Clock::now() - t);
        if (!jingle)
            effectBytes += clip->data().size() * sizeof(std::int16_t);
    }
    std::printf("effects made in %.1f ms, %zu KB kept; both jingles' streams opened in %.1f ms\n", effects,
                effectBytes / 1024, jingles);
}

} // namespace
