#pragma once
// The menu between two rounds of a versus match: it slides down from above
// with the round won or round lost banner, a Next button and a Back button.
// Next shows the ready marker in its place and marks this device's hero
// ready; the next round starts on each device once both heroes are.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

class UIRoundMenu : public engine::Component
{
public:
    static UIRoundMenu* Instance();

    engine::Ref<engine::GameObject> mainObj; // the sliding panel
    engine::Ref<engine::GameObject> winObj;
    engine::Ref<engine::GameObject> loseObj;
    engine::Ref<engine::GameObject> btn_nextObj;
    engine::Ref<engine::GameObject> readyObj;
    engine::Tween myShowTween;
    engine::Tween myHideTween;

    void Show(bool isWin);
    void Reset();
    void HideUI();
    void OnClick_Next();
    void OnClick_Back();

    // Down on screen (or on its way).
    bool shown() const { return m_shown; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<UIRoundMenu> _instance;
    bool m_shown = false;
};
