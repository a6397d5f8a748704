#pragma once
// The immediate-mode GUI for overlays (debug logs, consoles): call these from
// GuiBehaviour::OnGUI. Controls are laid out in GUI units — canvas units of
// the 720-high reference screen (Gui::size() is the screen's) — measured from the top-left corner with y
// growing downwards, as a page is written. Rect{x, y, width, height} gives a
// control's top-left corner and size.
//
//   if (Gui::Button({10, 10, 120, 40}, "Clear")) str.clear();
//   Gui::Box({10, 60, 400, 200}, str);

#include "engine/render/DrawList.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <string_view>

namespace engine {

class GuiBehaviour;

struct GuiStyle
{
    float fontSize = 20.0f;
    glm::vec4 textColor{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
};

class Gui
{
public:
    // True on the frame a pointer that went down on it is let go over it.
    static bool Button(const Rect& r, std::string_view text);
    // A dark panel with its text at the top.
    static void Box(const Rect& r, std::string_view text = {});
    static void Label(const Rect& r, std::string_view text);
    static void Label(const Rect& r, std::string_view text, const GuiStyle& style);
    // A clipped view of `content` (in the view's own coordinates) scrolled by
    // `scroll`; returns the new scroll position (wheel, drag). Controls until
    // EndScrollView are placed in content coordinates.
    static glm::vec2 BeginScrollView(const Rect& view, glm::vec2 scroll, const Rect& content);
    static void EndScrollView();

    // Multiplies the colours of the controls that follow (reset every frame).
    static void SetColor(const glm::vec4& c);
    // Height of text wrapped at `width`.
    static float CalcHeight(std::string_view text, float width, float fontSize = GuiStyle{}.fontSize);
    // The GUI area in GUI units (1280 x 720 on a 16:9 view).
    static glm::vec2 size();
    // Screen pixels to GUI units (y down from the top).
    static glm::vec2 ScreenToGui(glm::vec2 screen);

    // The interface system runs a behaviour's OnGUI through this.
    static void Run(GuiBehaviour& b);

    static constexpr int kLayer = 1 << 20; // above every canvas's sort order

private:
    static void AddQuad(const Rect& placed, const glm::vec4& color);
    static void AddText(const Rect& placed, std::string_view text, const GuiStyle& style);
};

} // namespace engine
