#pragma once
// A component with an immediate-mode GUI: override OnGUI and call the Gui
// functions there. The interface system calls OnGUI once a frame, after the
// LateUpdate hooks, while the component is active and enabled; what it draws
// joins that frame's draw list above every canvas (lower guiDepth on top).
//
//   class ErrorDisplay : public engine::GuiBehaviour {
//       void OnGUI() override {
//           m_scroll = Gui::BeginScrollView({10, 10, 400, 300}, m_scroll, {0, 0, 380, height});
//           if (Gui::Button({0, 0, 100, 40}, "Clear")) m_logs.clear();
//           Gui::Label({0, 44, 380, height}, m_logs);
//           Gui::EndScrollView();
//       }
//   };

#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

#include <cstddef>
#include <vector>

namespace engine {

class GuiBehaviour : public Drawable
{
public:
    int guiDepth = 0;

    void Submit(DrawList& list) override;

protected:
    virtual void OnGUI() {}
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Gui;
    struct Recorded
    {
        DrawItem item;
        int text = -1; // index into m_texts
    };
    struct Active
    {
        int pointer = 0;
        int control = 0;
    };
    std::vector<Recorded> m_items;
    std::vector<TextBlock> m_texts; // reused frame to frame
    std::size_t m_textCount = 0;
    std::vector<Active> m_active; // controls held down, by pointer
};

} // namespace engine
