/*
 * Gives each test its own engine, default settings and a private data folder, then puts the shared
 * settings back at the end. The settings, the log echo flag and the log event are global state, so
 * setup and teardown here come in pairs.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/data/SaveNotices.h"
#include "game/flow/GameSetting.h"
#include "game/versus/VersusSettings.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace sftest {

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    namespace fs = std::filesystem;
    // The process id keeps test programs running side by side apart, and the counter separates
    // folders within one process: process 412 gets "streetfight-test-412-0", then
    // "streetfight-test-412-1".
    const fs::path base = fs::temp_directory_path() / ("streetfight-test-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(counter++));
    fs::create_directories(base);
    m_path = base.string();
}

TempDir::~TempDir()
{
    std::error_code ec;
    // With `ec` a failed removal is ignored instead of thrown, since an exception leaving a
    // destructor would end the whole run.
    std::filesystem::remove_all(m_path, ec);
}

LogCapture::LogCapture(bool echo)
{
    m_oldEcho = engine::Debug::Echo();
    engine::Debug::SetEcho(echo);
    m_token = engine::Debug::logMessageReceived().Add(
        [this](const std::string& msg, const std::string&, engine::LogType type) {
            m_entries.push_back({msg, type});
        });
}

LogCapture::~LogCapture()
{
    // The handler holds `this`, so it must be gone before `m_entries` is destroyed.
    engine::Debug::logMessageReceived().Remove(m_token);
    engine::Debug::SetEcho(m_oldEcho);
}

int LogCapture::Count(engine::LogType type) const
{
    int n = 0;
    for (const auto& e : m_entries)
        n += e.type == type ? 1 : 0;
    return n;
}

bool LogCapture::Contains(const std::string& fragment) const
{
    for (const auto& e : m_entries)
        if (e.message.find(fragment) != std::string::npos)
            return true;
    return false;
}

EngineTest::EngineTest() : m_engine(std::make_unique<engine::Engine>())
{
    GameSetting::ResetDefaults();
    VersusSettings::ResetDefaults();
    SaveNotices::Reset();
    engine::Application::SetPersistentDataPath(m_dataDir.path());
}

EngineTest::~EngineTest()
{
    // The engine goes before the resets, so its teardown still sees the test's settings; the
    // folder, a member, outlasts both.
    m_engine.reset();
    GameSetting::ResetDefaults();
    VersusSettings::ResetDefaults();
}

void EngineTest::StartScene(int buildIndex, std::function<void()> build)
{
    engine::SceneManager::Register(
        engine::SceneDefinition{buildIndex, "Test" + std::to_string(buildIndex), std::move(build), {}});
    engine::SceneManager::LoadScene(buildIndex);
    // LoadScene leaves the change pending; applying it here lets the test use the scene's objects
    // without running a frame.
    m_engine->ApplyPendingSceneChange();
}

} // namespace sftest
