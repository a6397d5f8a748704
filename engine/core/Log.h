#pragma once
// The engine log. Messages carry a type; listeners (the debug overlays, tests)
// hear every message. Messages are echoed to standard error unless muted,
// except debug-level ones (a game's trace lines), which a normal run does not
// print: they are echoed only when the environment sets STREETFIGHT_DEBUG_LOG
// (or SetEchoDebug says so).

#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace engine {

enum class LogType
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
    Debug = 5, // trace lines: heard by listeners, not echoed in a normal run
};

const char* LogTypeName(LogType type);

class Debug
{
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    static void LogException(std::string_view message);
    static void LogDebug(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Every message: (condition, stack trace, type). Our stack trace is empty.
    using MessageEvent = Event<const std::string&, const std::string&, LogType>;
    static MessageEvent& logMessageReceived();

    // Echo to standard error (on by default; tests that provoke errors mute it).
    static void SetEcho(bool echo);
    static bool Echo();
    // Echo of debug-level messages too (off unless STREETFIGHT_DEBUG_LOG is set).
    static void SetEchoDebug(bool echo);
    static bool EchoDebug();
};

} // namespace engine
