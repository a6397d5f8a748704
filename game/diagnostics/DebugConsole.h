#pragma once
// A list of coloured lines on screen that a developer can drag about: the
// newest maxMessages messages, each in the colour its name gives ("normal",
// "warning", "error"). Lines are text objects "DebugGUI(0)", "DebugGUI(1)",
// ... on the console's own canvas, laid out from defaultGuiPosition (screen
// fractions from the bottom-left) downwards by lineSpacing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class DebugConsole : public engine::Component
{
public:
    std::shared_ptr<engine::Template> DebugGui; // one text line (optional)
    glm::vec3 defaultGuiPosition{0.01f, 0.98f, 0.0f};
    glm::vec3 defaultGuiScale{0.5f, 0.5f, 1.0f};
    glm::vec4 normal{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 warning{1.0f, 0.92f, 0.016f, 1.0f};
    glm::vec4 error{1.0f, 0.0f, 0.0f, 1.0f};
    int maxMessages = 30;
    float lineSpacing = 0.02f;
    std::vector<std::string> messages;
    std::vector<engine::Ref<engine::GameObject>> guis;
    std::vector<std::string> colors;
    bool draggable = true;
    bool visible = true;
    bool pixelCorrect = false;
    static inline engine::Ref<DebugConsole> s_Instance;
    bool guisCreated = false;
    float screenHeight = -1;
    bool connectedToMouse = false;

    static DebugConsole* instance();
    static bool isVisible();
    static void SetIsVisible(bool value);
    static bool isDraggable();
    static void SetIsDraggable(bool value);
    static void Log(const std::string& message, const std::string& color);
    static void Log(const std::string& message);
    static void Clear();

    void AddMessage(const std::string& message, const std::string& color);
    void ClearMessages();
    void Prune();
    void Display();
    void InitGuis();

    // A line's pointer, forwarded here: the lines follow a drag.
    void BeginDrag();
    void DragBy(glm::vec2 screenDelta);
    void EndDrag();

protected:
    void Awake() override;

private:
    glm::vec4 ColorNamed(const std::string& name) const;
    engine::Ref<engine::GameObject> m_canvas;
};

// On each console line: hands its pointer to the console.
class DebugConsoleLine : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler
{
public:
    engine::Ref<DebugConsole> console;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};
