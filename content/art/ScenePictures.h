#pragma once
// Pictures that only some scenes show (the menus' backdrop, the loading
// screen's pieces, the title logo, the stage cards' glow, the fight's window,
// titles, banner and bar frames): painted when a scene asks for one, kept
// while the scenes that follow ask for it too, and let go once a scene that
// does not has been built, so that a fight does not keep the menus' pictures
// nor the menus the fight's. A scene that shows a picture holds it through its
// own references; asking again while anything holds it returns the same one.
//
// The scene registry brackets every build with BeginSceneBuild and
// EndSceneBuild (content/scenes/Scenes.cpp). A picture asked for outside a
// build counts for the scene then running. EndSceneBuild also gives the memory
// the build freed back to the system (glibc's arenas keep it otherwise).

#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace content::art {

class ScenePicture
{
public:
    using Painter = std::function<std::shared_ptr<engine::Sprite>()>;

    // Kept by function-local statics, so they live until the process ends.
    ScenePicture();
    ~ScenePicture();
    ScenePicture(const ScenePicture&) = delete;
    ScenePicture& operator=(const ScenePicture&) = delete;

    // The picture, painted by `paint` unless it is still held.
    std::shared_ptr<engine::Sprite> Get(const Painter& paint);

private:
    friend void EndSceneBuild();
    void LetGoUnlessAskedIn(std::uint64_t build);

    std::mutex m_mutex;
    std::shared_ptr<engine::Sprite> m_kept; // until a build that does not ask for it
    std::weak_ptr<engine::Sprite> m_shown;  // while anything else still holds it
    std::uint64_t m_askedIn = 0;            // the build that last asked
};

void BeginSceneBuild();
void EndSceneBuild();

} // namespace content::art
