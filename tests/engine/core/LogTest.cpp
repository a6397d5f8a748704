// The engine log's levels: every message reaches the listeners; debug-level
// ones (a game's trace lines) are echoed to standard error only when asked.

#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// What the calls write to standard error.
template <class F>
std::string StandardError(F&& write)
{
    std::fflush(stderr);
    FILE* file = std::tmpfile();
    const int saved = dup(fileno(stderr));
    dup2(fileno(file), fileno(stderr));
    write();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    std::string out;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;)
        out += static_cast<char>(c);
    std::fclose(file);
    return out;
}

TEST(LogTest, DebugLinesReachTheListenersButAreEchoedOnlyWhenAsked)
{
    sftest::LogCapture log(true); // echo on, as in a normal run
    const bool was = engine::Debug::EchoDebug();
    engine::Debug::SetEchoDebug(false);
    const std::string normal = StandardError([] {
        engine::Debug::Log("a line");
        engine::Debug::LogDebug("a trace line");
    });
    EXPECT_NE(normal.find("a line"), std::string::npos);
    EXPECT_EQ(normal.find("a trace line"), std::string::npos) << normal;
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[1].message, "a trace line");
    EXPECT_EQ(log.entries()[1].type, engine::LogType::Debug);
    EXPECT_STREQ(engine::LogTypeName(engine::LogType::Debug), "Debug");

    engine::Debug::SetEchoDebug(true);
    const std::string traced = StandardError([] { engine::Debug::LogDebug("a trace line"); });
    EXPECT_EQ(traced, "[Debug] a trace line\n");
    engine::Debug::SetEchoDebug(was);
}

} // namespace
