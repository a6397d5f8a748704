/*
 * Appends each traced line to one shared instance's string, creating that instance on demand, and
 * draws the string under a clear button.
 */
#include "game/diagnostics/MyDebugLog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Gui.h"

void MyDebugLog::Log(const std::string& text)
{
    if (!leton)
        leton = engine::GameObject::New("logLeton")->AddComponent<MyDebugLog>();
    engine::Debug::LogDebug(text);
    leton->str += text;
    leton->str += '\n';
}

void MyDebugLog::OnGUI()
{
    if (!engine::Application::isDeveloperBuild())
        return;
    if (engine::Gui::Button({10, 10, 120, 40}, "Clear"))
        str.clear();
    // Drawn after the button, so a click empties the box in the same pass.
    engine::Gui::Box({10, 56, 420, 240}, str);
}
