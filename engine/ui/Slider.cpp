/*
 * Keeps a whole number in its range and maps it to and from a horizontal track. Set clamps the
 * value, updates the fill and handle, then tells the listeners; Follow turns a pointer position
 * into a value for it. A press stores the pointer's id, and other pointers are ignored until that
 * one lets go or the slider is disabled.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Awake() { Set(m_value, false); }

void Slider::Set(int v, bool notify)
{
    // std::clamp needs its low bound not above its high one, so a maxValue below minValue counts
    // as minValue.
    const int clamped = std::clamp(v, minValue, std::max(minValue, maxValue));
    const bool changed = clamped != m_value;
    m_value = clamped;
    Show();
    if (changed && notify)
        onValueChanged.Invoke(m_value);
}

void Slider::Show()
{
    // At least 1, so an empty range does not divide by zero.
    const float span = static_cast<float>(std::max(1, maxValue - minValue));
    const float share = static_cast<float>(m_value - minValue) / span;
    if (Image* f = fill.Get())
        f->SetFillAmount(share);
    const auto* track = gameObject().GetComponent<RectTransform>();
    // Measured from the track's middle: a share of 0.75 on a 400-wide track gives x = 100.
    if (RectTransform* h = handle.Get(); h && track)
        h->SetAnchoredPosition({(share - 0.5f) * track->size().x, h->anchoredPosition().y});
}

void Slider::Follow(const PointerEventData& e)
{
    const auto* track = gameObject().GetComponent<RectTransform>();
    glm::vec2 local;
    if (!track || !track->CanvasToLocal(e.CanvasPosition(*this), local))
        return;
    const Rect r = track->rect();
    if (r.width <= 0)
        return;
    // A point 50 units along a 200-wide track gives 0.25, which is 25 on a range of 0 to 100.
    const float share = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + static_cast<int>(std::lround(share * static_cast<float>(maxValue - minValue))));
}

void Slider::OnPointerDown(PointerEventData& e)
{
    if (!m_interactable || m_pointer != kNoPointer)
        return;
    m_pointer = e.pointerId;
    // Every movement counts, not only those past the drag threshold.
    e.useDragThreshold = false;
    Follow(e);
}

void Slider::OnDrag(PointerEventData& e)
{
    if (e.pointerId == m_pointer)
        Follow(e);
}

void Slider::OnPointerUp(PointerEventData& e)
{
    if (e.pointerId != m_pointer)
        return;
    m_pointer = kNoPointer;
    onRelease.Invoke(m_value);
}

} // namespace engine
