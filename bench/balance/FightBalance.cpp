// The fight ladder's balance: the built-in pilot at four skills against each
// of the six bosses, over N seeds, headless. One table row a boss and skill:
// how often the hero wins, the median time of its wins, and the hero's hit
// points left (the median over all fights).
//
//   build/bin/sf_balance [--seeds N] [--first-seed S] [--stage N] [--skill X] [--each]

#include "app/Backends.h"
#include "app/Options.h"
#include "bench/balance/PilotedFight.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/flow/GameSetting.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Takes its list by value because it sorts it, so the caller's order is left alone. An even count
// gives the mean of the middle two: 10, 20, 30, 40 gives 0.5 * (20 + 30) = 25. An empty list gives
// 0, which is what a row without a single win shows as its median win time.
float Median(std::vector<float> v)
{
    if (v.empty())
        return 0.0f;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5f * (v[n / 2 - 1] + v[n / 2]);
}

// Returns the exit status, so main can end with it directly: 2 for a bad command line, against 1
// when the engine's systems cannot be added.
int Usage()
{
    std::fprintf(stderr,
                 "usage: sf_balance [--seeds N] [--first-seed S] [--stage 0..5] [--skill 0..1] [--each]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int seeds = 20;
    long firstSeed = 1;
    // Below zero means no filter, here and for the skill, so a negative value on the command line
    // does the same as leaving the option out.
    int onlyStage = -1;
    float onlySkill = -1.0f;
    bool each = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--each") {
            each = true;
            continue;
        }
        // Every option but --each needs a value, so a last word without one stops here, known or
        // not.
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        char* end = nullptr;
        if (arg == "--seeds")
            seeds = static_cast<int>(std::strtol(value, &end, 10));
        else if (arg == "--first-seed")
            firstSeed = std::strtol(value, &end, 10);
        else if (arg == "--stage")
            onlyStage = static_cast<int>(std::strtol(value, &end, 10));
        else if (arg == "--skill")
            onlySkill = std::strtof(value, &end);
        else
            return Usage();
        // Checked after each pair; options not given yet still hold defaults that pass. The end
        // pointer rejects a value with no number in it ("abc") and one with something after the
        // number ("5x").
        if (end == value || *end != '\0' || seeds < 1 || onlyStage > 5 || onlySkill > 1.0f)
            return Usage();
    }

    // A private data folder, so that the player's own saves are not touched.
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's folder, which is emptied
    // before every fight.
    const fs::path data = fs::temp_directory_path() / ("streetfight-balance-" + std::to_string(::getpid()));
    engine::Debug::SetEcho(false);

    std::printf("%-6s %5s %8s %10s %12s %12s\n", "boss", "skill", "win %", "med. win s", "hero HP left",
                "boss HP left");
    const std::vector<float> skills =
        onlySkill >= 0.0f ? std::vector<float>{onlySkill} : std::vector<float>{0.1f, 0.3f, 0.6f, 0.9f};
    for (int stage = 0; stage < 6; ++stage) {
        if (onlyStage >= 0 && stage != onlyStage)
            continue;
        for (const float skill : skills) {
            int wins = 0;
            std::vector<float> winTimes, heroLeft, bossLeft;
            for (int s = 0; s < seeds; ++s) {
                // Each fight gets an empty folder, default settings and an engine of its own, so
                // that what one fight saved or changed does not carry over into the next.
                fs::remove_all(data);
                fs::create_directories(data);
                GameSetting::ResetDefaults();
                engine::Engine e;
                engine::Application::SetPersistentDataPath(data.string());
                app::Options options;
                options.headless = true;
                app::Backends backends;
                std::string error;
                if (!app::AddSystems(e, options, backends, &error)) {
                    std::fprintf(stderr, "%s\n", error.c_str());
                    return 1;
                }
                content::RegisterAll();
                // Seeds are consecutive and the same for every boss and skill: --first-seed 21
                // with --seeds 20 runs 21 to 40 in each row.
                const auto seed = static_cast<std::uint64_t>(firstSeed + s);
                const pilotfight::Outcome o = pilotfight::RunFight(e, stage, skill, seed);
                // RunFight counts a win only while the hero is alive, so a fight in which both die
                // prints "lose"; "time" means that neither died.
                if (each)
                    std::printf("  seed %-4llu %-4s %5.1f s  hero %4d/%d  boss %4d/%d\n",
                                static_cast<unsigned long long>(seed),
                                o.heroWon ? "win" : (o.bossWon ? "lose" : "time"),
                                static_cast<double>(o.seconds), o.heroHP, o.heroStartHP, o.bossHP,
                                o.bossStartHP);
                // Only wins add a time, while the hit points below are gathered from every fight,
                // lost ones included.
                if (o.heroWon) {
                    ++wins;
                    winTimes.push_back(o.seconds);
                }
                // Kept as a percentage of the starting points, so that fighters with different
                // totals compare: 45 left of 60 is 75.
                heroLeft.push_back(100.0f * static_cast<float>(o.heroHP) / static_cast<float>(o.heroStartHP));
                bossLeft.push_back(100.0f * static_cast<float>(o.bossHP) / static_cast<float>(o.bossStartHP));
            }
            // The label is the boss's id, so stage 2 prints as 2003. Starting the product with
            // 100.0 keeps the division out of integers: 7 wins of 20 print 35%.
            std::printf("%-6d %5.1f %7.0f%% %10.1f %11.0f%% %11.0f%%\n", 2001 + stage,
                        static_cast<double>(skill), 100.0 * wins / seeds,
                        static_cast<double>(Median(winTimes)), static_cast<double>(Median(heroLeft)),
                        static_cast<double>(Median(bossLeft)));
            std::fflush(stdout);
        }
    }
    // The last engine went out of scope with its loop pass, so the folder is removed after it.
    fs::remove_all(data);
    return 0;
}
