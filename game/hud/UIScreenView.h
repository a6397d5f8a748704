#pragma once
// The screen fader: two cover panels that close over the screen and open
// again by their vertical scale (1 covering, 0 open), reporting when either
// has finished. It knows nothing of fights. On its first frame it covers the
// screen at once and opens over half a second.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Image;
}

class UIScreenView : public engine::Component
{
public:
    using OnScreenHandle = engine::Event<>;

    // The one in the scene, found on first use.
    static UIScreenView* Instance();

    std::vector<engine::Ref<engine::Image>> viewPlanes; // the two panels
    OnScreenHandle OnOpenFinished;
    OnScreenHandle OnCloseFinished;

    // After `delay`, scales both panels to covering over `druation`.
    void Close(float druation, float delay);
    // After `delay`, scales both panels to open over `druation`.
    void Open(float druation, float delay);

protected:
    void Start() override;

private:
    void OpenForTheMatch();
    void ScalePanels(float to, float duration, float delay, OnScreenHandle& finished);

    static inline engine::Ref<UIScreenView> _instance;
};
