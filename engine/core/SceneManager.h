#pragma once
// Scenes by build index. A scene is a builder that makes its objects; the
// engine wakes them once all are made. LoadScene replaces the current scene at
// the end of this frame, so the new scene runs from the next frame.
// LoadSceneAsync prepares the scene over several frames: its progress rises
// to 0.9 and stays there while activation is held; once allowed, the scene is
// switched in at the end of a frame and the operation is done.

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A step of preparing a scene in the background (drawing its pictures, say).
// Called once a frame until it reports that it is finished.
using PreloadStep = std::function<bool()>;

struct SceneDefinition
{
    int buildIndex = -1;
    std::string name;
    std::function<void()> build;
    // Background work before the scene can be switched in; may be empty.
    std::function<std::vector<PreloadStep>()> preload;
};

class AsyncOperation
{
public:
    // 0..1; at most 0.9 until the scene has been switched in.
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation = true;
    int buildIndex() const { return m_buildIndex; }

private:
    friend class Engine;
    int m_buildIndex = -1;
    float m_progress = 0;
    bool m_done = false;
    std::vector<PreloadStep> m_steps;
    std::size_t m_nextStep = 0;
};

class SceneManager
{
public:
    static void Register(SceneDefinition scene);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Build index of the scene that is running (-1 before the first).
    static int activeSceneIndex();
    static std::string activeSceneName();
    static int sceneCountInBuildSettings();
    // Whether a scene with this build index has been registered.
    static bool HasScene(int buildIndex);
    // Raised after a scene has been built and woken, with its build index.
    static Event<int>& sceneLoaded();
};

} // namespace engine
