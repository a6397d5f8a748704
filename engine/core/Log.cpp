/*
 * Turns each log call into an optional line on standard error and an event for listeners. The
 * typed shortcuts all go through Write, where the two echo flags govern printing alone, so a muted
 * message still reaches listeners.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
bool g_echo = true;
// Only the variable's presence counts, so setting it to 0 also turns the echo on.
bool g_echoDebug = std::getenv("STREETFIGHT_DEBUG_LOG") != nullptr;
} // namespace

const char* LogTypeName(LogType type)
{
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    case LogType::Debug:
        return "Debug";
    }
    return "Log";
}

Debug::MessageEvent& Debug::logMessageReceived()
{
    // Built on first use, so code that logs or subscribes during static initialisation finds it
    // ready.
    static MessageEvent event;
    return event;
}

void Debug::SetEcho(bool echo) { g_echo = echo; }
bool Debug::Echo() { return g_echo; }
void Debug::SetEchoDebug(bool echo) { g_echoDebug = echo; }
bool Debug::EchoDebug() { return g_echoDebug; }

void Debug::Write(LogType type, std::string_view message)
{
    // A string_view need not end in a zero byte, which %s requires, and listeners take a
    // std::string.
    const std::string text(message);
    if (g_echo && (type != LogType::Debug || g_echoDebug)) {
        if (type == LogType::Log)
            std::fprintf(stderr, "%s\n", text.c_str());
        else
            std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
    }
    static const std::string noStack;
    logMessageReceived().Invoke(text, noStack, type);
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogAssertion(std::string_view message) { Write(LogType::Assert, message); }
void Debug::LogException(std::string_view message) { Write(LogType::Exception, message); }
void Debug::LogDebug(std::string_view message) { Write(LogType::Debug, message); }

} // namespace engine
