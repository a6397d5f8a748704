/*
 * Collects engine log messages in one string while enabled and draws that string in a scroll view
 * with a button that empties it.
 */
#include "game/diagnostics/ErrorDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Gui.h"

void ErrorDisplay::Start() { engine::DontDestroyOnLoad(&gameObject()); }

void ErrorDisplay::OnEnable()
{
    GuiBehaviour::OnEnable();
    engine::Debug::logMessageReceived().Add(this, &ErrorDisplay::OnLogMessage);
}

void ErrorDisplay::OnDisable()
{
    // Undoes the subscription made in OnEnable, in reverse order, so messages logged while
    // disabled are not collected.
    engine::Debug::logMessageReceived().Remove(this, &ErrorDisplay::OnLogMessage);
    GuiBehaviour::OnDisable();
}

void ErrorDisplay::OnLogMessage(const std::string& condition, const std::string&, engine::LogType type)
{
    if (type == engine::LogType::Warning)
        return;
    m_logs += engine::LogTypeName(type);
    m_logs += ':';
    m_logs += condition;
    m_logs += '\n';
}

void ErrorDisplay::OnGUI()
{
    if (!Log || !engine::Application::isDeveloperBuild())
        return;
    const engine::Rect view{10, 10, 560, 320};
    const float textHeight = engine::Gui::CalcHeight(m_logs, view.width - 20);
    // The content is textHeight + 50 tall: the label starts at 46, below the 40-high button, which
    // leaves 4 to spare at the bottom.
    m_scroll = engine::Gui::BeginScrollView(view, m_scroll, {0, 0, view.width - 20, textHeight + 50});
    if (engine::Gui::Button({0, 0, 120, 40}, "Clear"))
        m_logs.clear();
    engine::Gui::Label({0, 46, view.width - 20, textHeight}, m_logs);
    engine::Gui::EndScrollView();
}
