/*
 * Pumps the window's events, then passes its quit request and background state to Application.
 */
#include "engine/backend/SdlEventSystem.h"

#include "engine/platform/Application.h"

namespace engine {

void SdlEventSystem::BeginFrame()
{
    m_window->PumpEvents();
    if (m_window->quitRequested())
        Application::Quit();
    Application::SetInBackground(m_window->inBackground());
}

} // namespace engine
