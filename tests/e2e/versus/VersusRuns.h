#pragma once
// Two copies of the game playing each other on loopback, for the versus
// end-to-end tests: the host starts first, the joiner at once after; both are
// headless, played by the built-in player, paced at eight times real time,
// with their own data folders, reports and logs in the test's folder.

#include "engine/data/Files.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace versustest {

// A whole match at eight times real time takes well under a minute; a slow
// machine under the sanitizers gets a good margin.
constexpr double kDeadlineSeconds = 180.0;

struct Device
{
    std::string report;
    std::string output;
    int status = -1;
};

class Pair
{
public:
    Pair(const sftest::TempDir& dir, const std::vector<std::string>& hostArgs,
         const std::vector<std::string>& joinArgs)
        : m_dir(dir)
    {
        host = std::make_unique<sftest::GameProcess>(With(hostArgs, "host"), dir.File("host.log"));
        join = std::make_unique<sftest::GameProcess>(With(joinArgs, "join"), dir.File("join.log"));
    }

    // Waits until the copy has printed `text`; false when it ended or the time ran out first.
    static bool WaitForOutput(const sftest::GameProcess& p, const std::string& text, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (p.output().find(text) != std::string::npos)
                return true;
            if (!p.running())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Waits for both to end (either may have been killed) and reads what they left.
    std::pair<Device, Device> Finish()
    {
        Device h, j;
        j.status = join->Wait(kDeadlineSeconds).value_or(-1);
        h.status = host->Wait(kDeadlineSeconds).value_or(-1);
        h.output = host->output();
        j.output = join->output();
        h.report = engine::files::ReadText(m_dir.File("host.json")).value_or("");
        j.report = engine::files::ReadText(m_dir.File("join.json")).value_or("");
        return {h, j};
    }

    std::unique_ptr<sftest::GameProcess> host;
    std::unique_ptr<sftest::GameProcess> join;

private:
    std::vector<std::string> With(std::vector<std::string> args, const std::string& name) const
    {
        const std::vector<std::string> common = {
            "--headless", "--autoplay",          "--speed",        "8", "--frames",
            "80000",      "--discovery-address", "127.255.255.255"};
        args.insert(args.end(), common.begin(), common.end());
        for (const std::string& a : {std::string("--data-dir"), m_dir.File(name), std::string("--report"),
                                     m_dir.File(name + ".json")})
            args.push_back(a);
        return args;
    }

    const sftest::TempDir& m_dir;
};

// Under the sanitizers two copies of the game cannot keep up with eight times
// real time on a small machine, so a match takes minutes: that build plays one
// (the broadcast one), and the variants that run the same code over another
// route are played in the release build.
#if defined(__SANITIZE_ADDRESS__)
#define PLAYED_IN_THE_RELEASE_BUILD() GTEST_SKIP() << "the same match is played under the sanitizers once"
#else
#define PLAYED_IN_THE_RELEASE_BUILD() (void)0
#endif

// A report's value for `key`: a string with its quotes, an array, or a number.
inline std::string Field(const std::string& report, const std::string& key)
{
    const std::regex field("\"" + key + "\":(\"[^\"]*\"|\\[[^\\]]*\\]|[-0-9a-z.]+)");
    std::smatch m;
    return std::regex_search(report, m, field) ? m[1].str() : std::string();
}

// The numbers a device showed, in order, from its "match starting in N" lines.
inline std::vector<int> Countdown(const std::string& output)
{
    std::vector<int> out;
    const std::regex line("Lobby: match starting in (-?[0-9]+)\\.");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it)
        out.push_back(std::stoi((*it)[1]));
    return out;
}

// The coins a device's "Data" file holds; -1 when it does not read as a purse.
inline int SavedCoins(const sftest::TempDir& dir, const std::string& name)
{
    const std::string xml = engine::files::ReadText(dir.File(name + "/Data.xml")).value_or("");
    std::smatch m;
    static const std::regex coin("coin=\"([0-9]+)\"");
    return xml.find("</Infos>") != std::string::npos && std::regex_search(xml, m, coin) ? std::stoi(m[1])
                                                                                        : -1;
}

} // namespace versustest
