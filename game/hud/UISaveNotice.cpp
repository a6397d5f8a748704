/*
 * Shows save messages one at a time on a strip that fades in and out. Update moves pending notices
 * into a queue, hands the front one to Show when no line is up, and then lets the line's age drive
 * the fade until Hide clears it. An empty m_line is what marks the strip as free, so the next
 * waiting line goes up on a later frame than the one that hid the last.
 */
#include "game/hud/UISaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/SaveNotices.h"

#include <algorithm>

namespace {

constexpr float kFontSize = 22.0f;
constexpr float kSmallestFontSize = 14.0f;

} // namespace

UISaveNotice* UISaveNotice::Create()
{
    if (share)
        return share.Get();
    const auto t = engine::Resources::LoadTemplate("UI/SaveNotice");
    if (!t) {
        engine::Debug::LogError("The save notice UI/SaveNotice is missing.");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*t);
    return go ? go->GetComponent<UISaveNotice>() : nullptr;
}

void UISaveNotice::Awake()
{
    share = this;
    engine::DontDestroyOnLoad(&gameObject());
    if (engine::Transform* p = transform().Find("panel")) {
        m_panel = &p->gameObject();
        m_strip = p->gameObject().GetComponent<engine::Image>();
    }
    if (engine::Transform* t = transform().Find("panel/text"))
        m_text = t->gameObject().GetComponent<engine::Text>();
    Hide();
}

void UISaveNotice::Update()
{
    if (SaveNotices::HasPending())
        for (std::string& l : SaveNotices::Take())
            m_waiting.push_back(std::move(l));
    if (m_line.empty()) {
        if (m_waiting.empty())
            return;
        Show(m_waiting.front());
        m_waiting.pop_front();
    }
    // Real time: a paused fight still shows it, and takes it away.
    m_age += engine::Time::unscaledDeltaTime();
    const float fadeIn = std::min(m_age / fadeSeconds, 1.0f);
    // The lower of the two ramps wins. With 5 s shown and 0.4 s of fade, alpha reaches 1 at 0.4 s,
    // holds until 4.6 s, is 0.2 / 0.4 = 0.5 at 4.8 s and 0 at 5 s.
    const float fadeOut = std::clamp((showSeconds - m_age) / fadeSeconds, 0.0f, 1.0f);
    const float alpha = std::min(fadeIn, fadeOut);
    if (engine::Image* strip = m_strip.Get())
        strip->SetAlpha(alpha);
    if (engine::Text* text = m_text.Get())
        text->SetAlpha(alpha);
    if (m_age >= showSeconds)
        Hide();
}

void UISaveNotice::Show(const std::string& line)
{
    m_line = line;
    m_shown.push_back(line);
    m_age = 0;
    engine::Debug::Log("Save notice: " + line);
    if (engine::Text* text = m_text.Get()) {
        // One line: a long one takes smaller letters rather than a second line.
        text->fontSize = kFontSize;
        text->SetText(line);
        const float width = text->preferredSize().x;
        const float room = text->rectTransform().rect().width;
        if (width > room)
            text->fontSize = std::max(kFontSize * room / width, kSmallestFontSize);
    }
    if (engine::GameObject* panel = m_panel.Get())
        panel->SetActive(true);
}

// Switches off the panel alone, not the object this component sits on, so Update goes on looking
// for new lines.
void UISaveNotice::Hide()
{
    m_line.clear();
    if (engine::GameObject* panel = m_panel.Get())
        panel->SetActive(false);
}
