#pragma once
// A fresh engine context per test, with the game's settings at their defaults
// and a private data folder that is removed afterwards.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sftest {

// A temporary folder, removed with its contents when this goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Records every log message while it lives.
class LogCapture
{
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    struct Entry
    {
        std::string message;
        engine::LogType type;
    };
    const std::vector<Entry>& entries() const { return m_entries; }
    int Count(engine::LogType type) const;
    bool Contains(const std::string& fragment) const;

private:
    std::vector<Entry> m_entries;
    engine::EventToken m_token = 0;
    bool m_oldEcho = true;
};

class EngineTest : public ::testing::Test
{
protected:
    EngineTest();
    ~EngineTest() override;

    engine::Engine& engine() { return *m_engine; }
    void Frames(int n, float dt = 1.0f / 60.0f) { m_engine->RunFrames(n, dt); }
    // Registers a scene made by `build` and switches to it now.
    void StartScene(int buildIndex, std::function<void()> build);
    const TempDir& dataDir() const { return m_dataDir; }

private:
    TempDir m_dataDir;
    std::unique_ptr<engine::Engine> m_engine;
};

} // namespace sftest
