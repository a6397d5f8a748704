#pragma once
// A horizontal slider over whole numbers from minValue to maxValue. Its
// object's rectangle is the track: a press anywhere on it (or on its handle)
// takes the value to that point, and dragging follows the pointer. The fill
// image (a horizontal fill) shows the share up to the value and the handle
// sits at it.
//
// onValueChanged hears every change the pointer or SetValue makes; set-up
// code uses SetValueWithoutNotify. onRelease hears the value when the
// pointer lets go: the moment to keep it (a save), once a gesture.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Image;
class RectTransform;

class Slider : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler
{
public:
    int minValue = 0;
    int maxValue = 100;
    Ref<Image> fill;           // stretched over the track
    Ref<RectTransform> handle; // a child anchored at the track's middle
    Event<int> onValueChanged;
    Event<int> onRelease;

    int value() const { return m_value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override { m_pointer = kNoPointer; }

private:
    void Set(int v, bool notify);
    void Follow(const PointerEventData& e);
    void Show();

    int m_value = 0;
    int m_pointer = kNoPointer;
    bool m_interactable = true;
    static constexpr int kNoPointer = -1000;
};

} // namespace engine
