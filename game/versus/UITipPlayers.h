#pragma once
// The arrows at the screen's edges that point to the other player while the
// camera does not show them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class UITipPlayers : public engine::Component
{
public:
    static UITipPlayers* Instance();

    engine::Ref<engine::GameObject> arrowTip_left;
    engine::Ref<engine::GameObject> arrowTip_right;

    void ShowLeft();
    void ShowRight();
    void Reset();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(bool left, bool right);

    static inline engine::Ref<UITipPlayers> _instance;
};
