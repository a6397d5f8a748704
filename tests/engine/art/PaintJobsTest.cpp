// Painting several pictures at once: every job runs once, the pictures come
// out as they do on one thread, and a failure reaches the caller.

#include "content/art/paint/PaintJobs.h"
#include "content/art/InterfaceArt.h"
#include "content/art/paint/Patterns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

using namespace content::art;

namespace {

// Puts the cores' count back whatever a test set.
class PaintJobsTest : public ::testing::Test
{
protected:
    // Runs even when a failed ASSERT leaves a test early, so a thread count set here cannot carry
    // over into the next test.
    void TearDown() override { SetPaintThreads(0); }
};

TEST_F(PaintJobsTest, EveryJobRunsOnceWhateverTheThreads)
{
    for (const int threads : {1, 2, 8}) {
        // Covers an empty list, a single job, fewer jobs than threads, and many more jobs than
        // threads.
        for (const int count : {0, 1, 3, 50}) {
            SetPaintThreads(threads);
            // Sized once, because atomics cannot be moved if the vector grows. Atomic counters let
            // a job run twice by two threads show up as 2 without a data race.
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            std::vector<PaintJob> jobs;
            // The index is captured by value, since the loop is over by the time the job runs.
            for (int i = 0; i < count; ++i)
                jobs.push_back([&runs, i] { ++runs[static_cast<std::size_t>(i)]; });
            PaintAll(jobs);
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1)
                    << "job " << i << " of " << count << " on " << threads << " threads";
        }
    }
}

TEST_F(PaintJobsTest, ThreadsAreTheCoresCappedAndAtLeastOne)
{
    SetPaintThreads(3);
    EXPECT_EQ(PaintThreads(), 3);
    SetPaintThreads(100);
    EXPECT_EQ(PaintThreads(), 8);
    // Zero hands the choice back to the machine, so only the range can be checked.
    SetPaintThreads(0);
    EXPECT_GE(PaintThreads(), 1);
    EXPECT_LE(PaintThreads(), 8);
}

// Each picture with a different seed, and every part of the paint core that
// keeps buffers: fills, gradients, blurred masks, brick and blur.
Bitmap Sample(int seed)
{
    Bitmap b(160, 120);
    Canvas c(b);
    DrawBrickWall(c, b.bounds(), {}, static_cast<std::uint32_t>(seed));
    // The seed moves the circle (x from 40 to 100) and, further down, changes the shadow blur (3
    // to 6) and the final blur (1 to 3). Neighbouring jobs so need different buffer contents, and
    // anything left over from another picture would show.
    c.Fill(Path::Circle({40.0f + static_cast<float>(seed % 7) * 10.0f, 60}, 30),
           Paint::Radial({50, 60}, 40.0f, Hex(0xFFE080C0), Hex(0x20104000)));
    c.SoftShadow(Path::RoundedRect({20, 20}, {90, 50}, 12), Color{0, 0, 0, 0.5f}, 3 + seed % 4);
    c.Glow(Path::Circle({120, 40}, 10), Hex(0x40C0FFFF), 6);
    b.BoxBlur(1 + seed % 3);
    return b;
}

TEST_F(PaintJobsTest, PicturesComeOutAsOnOneThread)
{
    constexpr int kPictures = 24;
    const auto paint = [](int threads) {
        SetPaintThreads(threads);
        // Full size before any job is made: each job writes only its own element, so no lock is
        // needed and no element moves.
        std::vector<Bitmap> out(kPictures);
        std::vector<PaintJob> jobs;
        for (int i = 0; i < kPictures; ++i)
            jobs.push_back([&out, i] { out[static_cast<std::size_t>(i)] = Sample(i); });
        PaintAll(jobs);
        return out;
    };
    const std::vector<Bitmap> alone = paint(1);
    const std::vector<Bitmap> together = paint(4);
    for (int i = 0; i < kPictures; ++i)
        EXPECT_TRUE(alone[static_cast<std::size_t>(i)] == together[static_cast<std::size_t>(i)])
            << "picture " << i;
}

TEST_F(PaintJobsTest, APictureAskedForByManyThreadsIsPaintedOnce)
{
    SetPaintThreads(4);
    std::vector<InterfaceSprite> got(8);
    std::vector<PaintJob> jobs;
    // Eight asks for just two pictures: even indexes want one state of the box, odd indexes the
    // other.
    for (std::size_t i = 0; i < got.size(); ++i)
        jobs.push_back([&got, i] { got[i] = ToggleBox(i % 2 == 0); });
    PaintAll(jobs);
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_NE(got[i], nullptr);
        // Compares the handles, not the pixels, so an equal picture painted a second time would
        // fail.
        EXPECT_EQ(got[i], got[i % 2]) << "ask " << i;
    }
    EXPECT_NE(got[0], got[1]);
}

TEST_F(PaintJobsTest, AFailingJobReachesTheCallerAfterTheOthersRan)
{
    SetPaintThreads(2);
    std::atomic<int> ran{0};
    std::vector<PaintJob> jobs;
    for (int i = 0; i < 6; ++i)
        jobs.push_back([&ran, i] {
            // Throws before the count goes up, so five of the six jobs count. Giving up at the
            // first failure could leave fewer, and an exception escaping a plain std::thread would
            // end the program.
            if (i == 2)
                throw std::runtime_error("out of memory");
            ++ran;
        });
    EXPECT_THROW(PaintAll(jobs), std::runtime_error);
    EXPECT_EQ(ran.load(), 5);
}

} // namespace
