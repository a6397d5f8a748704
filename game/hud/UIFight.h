#pragma once
// The fight intro: when the screen fader has opened, a banner sweeps across
// (the fight banner in single play, 1.6 s; the round banner with the round's
// number in versus play, 1.9 s) and OnFinishedHandle tells the match manager
// to start the fight and the match timer to arm itself.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
struct Sprite;
} // namespace engine

class UIFight : public engine::Component
{
public:
    // The one in the scene, found on first use.
    static UIFight* share();

    // Where the banners rest before and after their sweep, from the screen's
    // centre: off the widest screen (21:9, 1680 units) for a banner 720 wide.
    static constexpr float kOffScreen = 1240.0f;

    engine::Ref<engine::GameObject> fight;                      // the single-play banner
    engine::Ref<engine::GameObject> RoundObj;                   // the versus round banner
    engine::Ref<engine::Image> number;                          // the round number beside it
    std::vector<std::shared_ptr<engine::Sprite>> numberSprites; // index: rounds already finished
    engine::Event<> OnFinishedHandle;

    void Show();
    void CreateTween();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Finished();

    static inline engine::Ref<UIFight> _share;
};
