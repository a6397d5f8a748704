#pragma once
// A one-line text field. A press on it gives it the focus; while focused it
// takes the frame's typed text from the input system (Backspace removes the
// last character), up to characterLimit characters (0: no limit). The edit
// ends — onEndEdit hears the text — when Enter is pressed (in that frame, so
// a listener may still read Enter as pressed) or when a press elsewhere takes
// the focus away. Hiding the field drops the focus without ending an edit.
//
// It shows its text through textComponent (a Text child, found when not set;
// rich text is switched off there, typed '<' stays a '<') and shows the
// placeholder while empty and not focused. A focused field shows a blinking
// caret ('|') after its text.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace engine {

class Graphic;
class Text;

class InputField : public Component,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler
{
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;

    const std::string& text() const { return m_text; }
    // Sets the text (cut to the limit); onValueChanged hears a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    // Ends the edit: onEndEdit hears the text.
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show();
    bool Type(std::string_view typed); // false when the edit ended

    std::string m_text;
    bool m_focused = false;
    bool m_caretOn = false;
    bool m_interactable = true;
};

// Characters (UTF-8 code points) in a string.
std::size_t Utf8Length(std::string_view s);

} // namespace engine
