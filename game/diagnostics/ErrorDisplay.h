#pragma once
// A scrolling view of everything the engine logs except warnings, for a
// device without a console. It keeps itself across scene loads once placed.
// The view shows when Log is set, in developer builds.

#include "engine/core/Log.h"
#include "engine/ui/GuiBehaviour.h"

#include <glm/glm.hpp>

#include <string>

class ErrorDisplay : public engine::GuiBehaviour
{
public:
    std::string m_logs;
    bool Log = true;
    glm::vec2 m_scroll{0.0f};

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

private:
    void OnLogMessage(const std::string& condition, const std::string& stackTrace, engine::LogType type);
};
