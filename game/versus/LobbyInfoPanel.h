#pragma once
// The lobby's message window with one button ("Connecting..." with "Cancel",
// a connection error with "Close").

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

class LobbyInfoPanel : public engine::Component
{
public:
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> singleButton;

    // Shows the message; the button runs `callback` (when given), then hides the window.
    void Display(const std::string& info, const std::string& buttonInfo, std::function<void()> callback);

    // The message on show, or "" while the window is hidden.
    std::string shownText() const;

private:
    std::vector<engine::EventToken> m_listeners;
};
