/*
 * Edits one line of UTF-8 text while the field has the focus. Update passes the frame's typed
 * bytes to Type, which edits the text and reports whether the edit goes on; Show then redraws the
 * text, caret and placeholder. Focus is held both in m_focused and as the interface system's
 * selection, and the two can call back into each other, so m_focused is changed before the
 * selection is.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; the cast keeps the mask independent of whether
// char is signed.
bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void PopCodePoint(std::string& s)
{
    // Drops the trailing continuation bytes, then the first byte, so no half character is left.
    while (!s.empty() && IsContinuation(s.back()))
        s.pop_back();
    if (!s.empty())
        s.pop_back();
}

// Keeps the first `limit` characters.
void CutTo(std::string& s, int limit)
{
    if (limit <= 0)
        return;
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(s[i]))
            continue;
        // Cuts at the first byte of the character past the limit: for "aéb" with limit 2 that is
        // index 3, which keeps both bytes of é.
        if (count == static_cast<std::size_t>(limit)) {
            s.resize(i);
            return;
        }
        ++count;
    }
}

} // namespace

std::size_t Utf8Length(std::string_view s)
{
    std::size_t n = 0;
    for (char c : s)
        n += IsContinuation(c) ? 0 : 1;
    return n;
}

void InputField::Awake()
{
    // Takes the first Text found, inactive ones included, that is neither on this object nor the
    // placeholder; otherwise typing would overwrite the hint.
    if (!textComponent)
        for (Text* t : gameObject().GetComponentsInChildren<Text>(true))
            if (&t->gameObject() != &gameObject() &&
                (!placeholder || static_cast<Graphic*>(t) != placeholder.Get())) {
                textComponent = t;
                break;
            }
    if (Text* t = textComponent.Get())
        t->richText = false;
    Show();
}

void InputField::OnDisable()
{
    if (!m_focused)
        return;
    // Cleared before the deselection, so an OnDeselect it causes returns early and onEndEdit stays
    // silent.
    m_focused = false;
    if (UISystem* ui = UISystem::Current(); ui && ui->selected() == &gameObject())
        ui->SetSelected(nullptr);
    Show();
}

void InputField::SetText(std::string text)
{
    // Cut before comparing, so text that differs only past the limit raises no event.
    CutTo(text, characterLimit);
    if (text == m_text)
        return;
    m_text = std::move(text);
    Show();
    onValueChanged.Invoke(m_text);
}

void InputField::SetTextWithoutNotify(std::string text)
{
    CutTo(text, characterLimit);
    m_text = std::move(text);
    Show();
}

void InputField::SetInteractable(bool on)
{
    m_interactable = on;
    if (!on && m_focused)
        DeactivateInputField();
}

void InputField::ActivateInputField()
{
    if (!m_interactable || m_focused)
        return;
    // Set first, because selecting this object can come back through OnSelect; the guard above
    // then stops the recursion.
    m_focused = true;
    m_caretOn = true;
    if (UISystem* ui = UISystem::Current(); ui && ui->selected() != &gameObject())
        ui->SetSelected(&gameObject());
    Show();
}

void InputField::DeactivateInputField()
{
    if (!m_focused)
        return;
    // Cleared before the listeners run, so a nested call from one of them or from OnDeselect
    // cannot end the edit twice.
    m_focused = false;
    Show();
    onEndEdit.Invoke(m_text);
    if (UISystem* ui = UISystem::Current(); ui && ui->selected() == &gameObject())
        ui->SetSelected(nullptr);
}

void InputField::OnPointerDown(PointerEventData&)
{
    ActivateInputField();
}
void InputField::OnSelect()
{
    ActivateInputField();
}
void InputField::OnDeselect()
{
    DeactivateInputField();
}

bool InputField::Type(std::string_view typed)
{
    // Edits a copy, so a frame with several keys raises onValueChanged at most once, and not at
    // all if the text ends up unchanged.
    std::string next = m_text;
    bool ended = false;
    for (std::size_t i = 0; i < typed.size() && !ended; ++i) {
        const char c = typed[i];
        if (c == '\b') {
            PopCodePoint(next);
        } else if (c == '\n' || c == '\r') {
            // Whatever was typed after Enter in the same frame is dropped.
            ended = true;
        } else if (characterLimit <= 0 || Utf8Length(next) < static_cast<std::size_t>(characterLimit) ||
                   IsContinuation(c)) {
            // A character's continuation bytes follow its first byte in.
            if (IsContinuation(c) && (next.empty() || i == 0))
                continue;
            // Continuation bytes get here even at the limit, so the last allowed character is
            // completed: with limit 1, both bytes of é go in.
            next.push_back(c);
        } else {
            // Over the limit: skip this character and its continuation bytes.
            while (i + 1 < typed.size() && IsContinuation(typed[i + 1]))
                ++i;
        }
    }
    if (next != m_text) {
        m_text = std::move(next);
        Show();
        onValueChanged.Invoke(m_text);
    }
    return !ended;
}

void InputField::Update()
{
    if (!m_focused)
        return;
    const InputSystem* in = InputSystem::Current();
    // Type has already announced the new text, so onValueChanged comes before onEndEdit.
    if (in && !in->inputString().empty() && !Type(in->inputString())) {
        DeactivateInputField();
        return;
    }
    // The caret blinks twice a second, in real time (a paused game still types).
    const bool caret = std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
    if (caret != m_caretOn) {
        m_caretOn = caret;
        Show();
    }
}

void InputField::Show()
{
    // The caret is added only to the displayed string; m_text, which listeners receive, never
    // contains it.
    if (Text* t = textComponent.Get())
        t->SetText(m_focused && m_caretOn ? m_text + "|" : m_text);
    if (Graphic* p = placeholder.Get())
        p->SetEnabled(m_text.empty() && !m_focused);
}

} // namespace engine
