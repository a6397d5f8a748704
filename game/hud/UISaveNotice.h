#pragma once
// The line that tells the player about their saved game (SaveNotices.h): a
// save that was damaged and mended, and what it lost, or progress that could
// not be saved. Each waiting line shows once, on whatever screen is up, for a
// few seconds of real time over everything else, then fades; it never takes
// a touch. One notice serves the whole run: it outlives scene loads.
//
// Made from the template "UI/SaveNotice": the object carries a canvas of its
// own, the strip "panel" and the line "panel/text".

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

class UISaveNotice : public engine::Component
{
public:
    static inline engine::Ref<UISaveNotice> share;

    float showSeconds = 5.0f;
    float fadeSeconds = 0.4f;

    // The run's notice, made from its template the first time.
    static UISaveNotice* Create();

    // The line on screen now; empty when none is.
    const std::string& line() const { return m_line; }
    // Every line shown so far this run, oldest first.
    const std::vector<std::string>& shownLines() const { return m_shown; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(const std::string& line);
    void Hide();

    engine::Ref<engine::GameObject> m_panel;
    engine::Ref<engine::Image> m_strip;
    engine::Ref<engine::Text> m_text;
    std::deque<std::string> m_waiting;
    std::vector<std::string> m_shown;
    std::string m_line;
    float m_age = 0;
};
