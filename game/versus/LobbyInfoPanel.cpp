/*
 * Fills and shows a one-button message window, rewiring that button on every Display. The tokens
 * of the listeners added here are kept, so the next message can take off exactly those.
 */
#include "game/versus/LobbyInfoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void LobbyInfoPanel::Display(const std::string& info, const std::string& buttonInfo,
                             std::function<void()> callback)
{
    if (engine::Text* t = infoText.Get())
        t->SetText(info);
    if (engine::Text* t = buttonText.Get())
        t->SetText(buttonInfo);
    if (engine::Button* button = singleButton.Get()) {
        // Only the listeners of the last message go: the button's click sound stays.
        for (engine::EventToken token : m_listeners)
            button->onClick.Remove(token);
        m_listeners.clear();
        if (callback)
            m_listeners.push_back(button->onClick.Add(std::move(callback)));
        // Looked up again at the click through a Ref, because the callback added before it runs
        // first and may have destroyed the window.
        engine::Ref<engine::GameObject> self(&gameObject());
        m_listeners.push_back(button->onClick.Add([self] {
            if (engine::GameObject* go = self.Get())
                go->SetActive(false);
        }));
    }
    gameObject().SetActive(true);
}

std::string LobbyInfoPanel::shownText() const
{
    const engine::Text* t = infoText.Get();
    return gameObject().activeInHierarchy() && t ? t->text() : std::string();
}
