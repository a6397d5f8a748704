// The frame budget of a fight, in counts that do not depend on the machine:
// a piloted fight against the crime boss allocates nothing on the heap from
// frame 300 (the intro is over) to frame 3,000, its end included, and a
// fight frame costs at most kInstructionsPerFrame instructions under callgrind.
//
// The allocations counted are the frame thread's. The saver's thread, which
// writes the result at the match's end off the frame (game/data/SaveQueue.h),
// allocates as the store's read, check and write do: a bounded amount for
// each save, on a thread no frame waits for; it is counted apart and shown.

#include "bench/balance/PilotedFight.h"
#include "game/data/XMLManager.h"
#include "game/hud/UIGameResult.h"
#include "tests/support/GameFixture.h"
#include "tests/support/alloc/CountingAllocator.h"

#include <gtest/gtest.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kStage = 5; // boss 2006
constexpr float kSkill = 0.8f;
constexpr std::uint64_t kSeed = 1;
constexpr int kFirstCountedFrame = 300;
constexpr int kLastCountedFrame = 3000;
constexpr long kAllocationsAllowed = 0;
// Instructions per fight frame allowed; a frame measured 276 k when the check was written.
constexpr long kInstructionsPerFrame = 300'000;
// Frames callgrind counts: enough to average blows, walks and skills, few
// enough to keep the check to seconds.
constexpr int kCallgrindFrames = 300;

// The game as the executable runs it headless, with a piloted fight against the crime boss.
class FrameBudgetTest : public sftest::GameTest
{
protected:
    FrameBudgetTest() { pilotfight::StartFight(engine(), kStage, kSkill, kSeed); }
    // Runs frames until frame `last` (counted from 1) has run.
    void RunTo(int last)
    {
        for (; m_frame < last; ++m_frame)
            engine().Frame(1.0f / 60.0f);
    }

private:
    int m_frame = 0;
};

TEST_F(FrameBudgetTest, AFightAllocatesNothingAfterItsIntro)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers change no allocation of the game's; the release build counts them";
#endif
    RunTo(kFirstCountedFrame - 1);
    budget::StartCounting();
    RunTo(kLastCountedFrame);
    const long count = budget::StopCounting();
    std::printf("heap allocations in frames %d to %d: %ld (the saver's thread: %ld)\n", kFirstCountedFrame,
                kLastCountedFrame, count, budget::OtherThreadsAllocations());
    EXPECT_LE(count, kAllocationsAllowed) << "heap allocations in frames " << kFirstCountedFrame << " to "
                                          << kLastCountedFrame << "; the first:\n"
                                          << budget::CountedStacks();

    // The match's end was counted: the boss falls at frame 2,404 (the first
    // win over it pays and is saved), and the result window opens after it.
    const GameManager* match = GameManager::share();
    ASSERT_TRUE(match);
    EXPECT_EQ(match->gameResult, GameResult::Win);
    ASSERT_TRUE(UIGameResult::share);
    EXPECT_TRUE(UIGameResult::share->shown());
    XMLManager::FinishSaving();
    const auto data = XMLManager::GetXmlNodeListFromCache("Data", "/Infos/Info");
    ASSERT_TRUE(data && !data->empty());
    EXPECT_EQ((*data)[0].Attribute("coin"), std::to_string(match->myCoin));
    EXPECT_GT(match->myCoin, 100) << "the prize is paid";
}

// Run by the next test inside callgrind: counts the instructions of
// kCallgrindFrames fight frames from frame 300 on, and nothing else.
TEST_F(FrameBudgetTest, DISABLED_FightFramesUnderCallgrind)
{
    RunTo(kFirstCountedFrame - 1);
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    RunTo(kFirstCountedFrame - 1 + kCallgrindFrames);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
}

// The instructions counted, from the totals line of callgrind's output.
[[maybe_unused]] long CallgrindInstructions(const std::string& outFile)
{
    std::ifstream in(outFile);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("totals:", 0) == 0)
            return std::strtol(line.c_str() + 7, nullptr, 10);
    return -1;
}

TEST_F(FrameBudgetTest, AFightFrameCostsAtMostItsInstructions)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "callgrind cannot run a sanitizer build; the release build checks it";
#else
    if (std::system("valgrind --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "valgrind is not installed (scripts/setup installs it)";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string out = dataDir().File("callgrind.out");
    const std::string command =
        "valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no --callgrind-out-file=" + out +
        " " + self +
        " --gtest_also_run_disabled_tests --gtest_filter=FrameBudgetTest.DISABLED_FightFramesUnderCallgrind"
        " > " +
        dataDir().File("callgrind.log") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "callgrind failed; see " << command;
    const long total = CallgrindInstructions(out);
    ASSERT_GT(total, 0) << "no totals in " << out;
    const long perFrame = total / kCallgrindFrames;
    std::printf("instructions per fight frame: %ld\n", perFrame);
    EXPECT_LE(perFrame, kInstructionsPerFrame);
#endif
}

} // namespace
