// The game executable, run as a player or a script would run it.

#include "engine/data/Files.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct RunResult
{
    int status = -1;
    std::string output;
};

// Runs the game with these arguments (no shell involved), capturing its output.
RunResult RunGame(const std::vector<std::string>& args)
{
    RunResult r;
    int pipefd[2];
    if (pipe(pipefd) != 0)
        return r;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], 1);
        dup2(pipefd[1], 2);
        close(pipefd[0]);
        close(pipefd[1]);
        std::vector<char*> argv;
        std::string bin = STREETFIGHT_BIN;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    close(pipefd[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0)
        r.output.append(buf, static_cast<std::size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(ExecutableTest, LoadingSceneRunsToItsSwitchAndIsReported)
{
    sftest::TempDir dir;
    const std::string report = dir.File("r.json");
    const RunResult r = RunGame({"--headless", "--scene", "2", "--frames", "200", "--seed", "3", "--data-dir",
                                 dir.path(), "--report", report});
    ASSERT_EQ(r.status, 0) << r.output;
    auto json = engine::files::ReadText(report);
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\"scene\":0"), std::string::npos) << *json; // the loading scene went on to the menu
    EXPECT_NE(json->find("\"frame\":200"), std::string::npos) << *json;
    EXPECT_NE(json->find("\"seed\":3"), std::string::npos) << *json;
    EXPECT_NE(json->find("\"time\":3.33333"), std::string::npos) << *json;
}

TEST(ExecutableTest, BadCommandLinesExitWithStatusTwo)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"},
                                                 {"--frames"},
                                                 {"--frames", "ten"},
                                                 {"--scene", "-1"},
                                                 {"--seed", "1x"},
                                                 {"--headless", "--scene", "99", "--frames", "1"}}) {
        const RunResult r = RunGame(args);
        EXPECT_EQ(r.status, 2) << args[0] << ": " << r.output;
        EXPECT_FALSE(r.output.empty());
    }
}

TEST(ExecutableTest, HelpListsTheOptions)
{
    const RunResult r = RunGame({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* o : {"--headless", "--frames", "--seed", "--data-dir", "--scene", "--report"})
        EXPECT_NE(r.output.find(o), std::string::npos) << o;
}

} // namespace
