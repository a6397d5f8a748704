// The developer views of the controls editor: scene 14 opens it over the
// main menu as CONTROLS there does, scene 15 over a paused fight as the
// pause window's CONTROLS does, once the fight has begun.

#include "content/scenes/Scenes.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/hud/UIPauseManager.h"

namespace content {
namespace {

class OpenControlsEditor : public engine::Component
{
public:
    int afterFrames = 0;
    bool throughPause = false;

protected:
    void Update() override
    {
        if (afterFrames-- > 0)
            return;
        if (throughPause) {
            if (UIPauseManager* pause = UIPauseManager::share.Get()) {
                pause->OnClick_Open();
                pause->OnClick_Controls();
            }
        } else if (engine::GameObject* controls = engine::GameObject::Find("Canvas/btn_controls")) {
            if (engine::Button* button = controls->GetComponent<engine::Button>())
                button->onClick.Invoke();
        }
        SetEnabled(false);
    }
};

void AddOpener(int afterFrames, bool throughPause)
{
    auto* opener = engine::GameObject::New("OpenControlsEditor")->AddComponent<OpenControlsEditor>();
    opener->afterFrames = afterFrames;
    opener->throughPause = throughPause;
}

} // namespace

void BuildControlsMenuScene()
{
    BuildMainMenuScene();
    AddOpener(0, false);
}

void BuildControlsFightScene()
{
    BuildPlayScene();
    // The fight has begun once the FIGHT banner has crossed.
    AddOpener(150, true);
}

} // namespace content
