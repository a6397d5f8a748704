/*
 * Turns one pointer's position into a knob offset and a two-axis value, and draws the base and
 * knob as two quads. Raycast decides which touches count, OnPointerDown stores the pointer and
 * fixes the base's centre, and Follow recomputes knob and axes until Release zeroes them.
 * m_pointer marks the held state, and m_center is meaningful only while it is set. Points are in
 * canvas units with y growing upwards.
 */
#include "engine/ui/Joystick.h"

#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {
namespace {

// Gives the anchor as a fraction of the canvas, (0, 0) being the lower left and (1, 1) the upper
// right.
glm::vec2 AnchorFraction(JoystickAnchor a)
{
    switch (a) {
    case JoystickAnchor::LowerLeft:
        return {0.0f, 0.0f};
    case JoystickAnchor::LowerCenter:
        return {0.5f, 0.0f};
    case JoystickAnchor::LowerRight:
        return {1.0f, 0.0f};
    case JoystickAnchor::MiddleLeft:
        return {0.0f, 0.5f};
    case JoystickAnchor::MiddleCenter:
        return {0.5f, 0.5f};
    case JoystickAnchor::MiddleRight:
        return {1.0f, 0.5f};
    case JoystickAnchor::UpperLeft:
        return {0.0f, 1.0f};
    case JoystickAnchor::UpperCenter:
        return {0.5f, 1.0f};
    case JoystickAnchor::UpperRight:
        return {1.0f, 1.0f};
    }
    return {0.0f, 0.0f};
}

} // namespace

void Joystick::Start()
{
    // Its first frame, not its creation: code that makes a joystick sets its
    // place after adding it, and the fight may anchor it before it starts.
    m_initialOffset = m_offset;
    m_initialCaptured = true;
}

void Joystick::OnDisable()
{
    // Without this the axes would keep their last value while the joystick is disabled.
    Release();
    Graphic::OnDisable();
}

glm::vec2 Joystick::CanvasSize() const
{
    // With no canvas above it, the reference screen size stands in.
    if (const Canvas* c = Canvas::Of(*this))
        return c->rootCanvas()->size();
    return {1280.0f, 720.0f};
}

glm::vec2 Joystick::AnchorPoint(JoystickAnchor a) const
{
    return AnchorFraction(a) * CanvasSize();
}

glm::vec2 Joystick::restCenter() const
{
    return AnchorPoint(m_anchor) + m_offset;
}

void Joystick::SetAnchor(JoystickAnchor a)
{
    if (a == m_anchor)
        return;
    // On a 1280 x 720 canvas, going from LowerLeft to MiddleCenter shifts by (-640, -360): offset
    // (180, 180) becomes (-460, -180) and the resting point stays at (180, 180).
    const glm::vec2 shift = AnchorPoint(m_anchor) - AnchorPoint(a);
    m_offset += shift;
    m_initialOffset += shift;
    m_anchor = a;
}

void Joystick::SetRestPlace(JoystickAnchor a, glm::vec2 offset)
{
    Release();
    m_anchor = a;
    m_offset = offset;
    m_initialOffset = offset;
    m_initialCaptured = true;
}

void Joystick::SetAnchorOffset(glm::vec2 offset)
{
    // The initial offset is left alone, so a caller can return to it later. A held base stays at
    // m_center until the thumb lifts.
    m_offset = offset;
}

void Joystick::SetInputEnabled(bool on)
{
    m_inputEnabled = on;
    if (!on)
        Release();
}

void Joystick::SetPlacement(JoystickPlacement p)
{
    // The two placements choose m_center differently, so a change drops the current hold; setting
    // the same placement again keeps it.
    if (p != m_placement)
        Release();
    m_placement = p;
}

void Joystick::SetTouchArea(JoystickTouchArea area, const Rect& custom)
{
    m_touchArea = area;
    m_customArea = custom;
}

Rect Joystick::touchAreaRect() const
{
    const glm::vec2 s = CanvasSize();
    switch (m_touchArea) {
    case JoystickTouchArea::FullScreen:
        return {0.0f, 0.0f, s.x, s.y};
    case JoystickTouchArea::LeftHalf:
        return {0.0f, 0.0f, s.x * 0.5f, s.y};
    case JoystickTouchArea::RightHalf:
        return {s.x * 0.5f, 0.0f, s.x * 0.5f, s.y};
    case JoystickTouchArea::Custom:
        return m_customArea;
    }
    return {};
}

bool Joystick::isShown() const
{
    return m_visible || (m_placement == JoystickPlacement::Dynamic && isHeld());
}

bool Joystick::Raycast(glm::vec2 p) const
{
    if (!m_inputEnabled)
        return false;
    // Dynamic placement tests the touch area and ignores the resting place; static placement tests
    // the base's circle, edge included.
    if (m_placement == JoystickPlacement::Dynamic)
        return touchAreaRect().Contains(p);
    return glm::length(p - restCenter()) <= radius;
}

void Joystick::Follow(glm::vec2 p)
{
    glm::vec2 d = p - m_center;
    const float len = glm::length(d);
    // A radius of zero or less would break the divisions below, so the stick reads as centred.
    if (radius <= 0.0f) {
        m_knob = {0.0f, 0.0f};
        m_axis = {0.0f, 0.0f};
        return;
    }
    // Only the length is limited, so direction is kept. With radius 110, a thumb 220 to the right
    // gives knob (110, 0) and axis 1; one 55 away gives 0.5.
    if (len > radius)
        d *= radius / len;
    m_knob = d;
    // The clamp removes any rounding excess over 1.
    m_axis = glm::clamp(d / radius, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Joystick::Release()
{
    m_pointer = kNoPointer;
    m_knob = {0.0f, 0.0f};
    m_axis = {0.0f, 0.0f};
}

void Joystick::OnPointerDown(PointerEventData& e)
{
    // The first pointer keeps the stick; a second finger is ignored here, and its drags and
    // release fail the id checks below.
    if (!m_inputEnabled || isHeld())
        return;
    m_pointer = e.pointerId;
    e.useDragThreshold = false; // the knob follows the smallest movement
    const glm::vec2 p = e.CanvasPosition(*this);
    if (m_placement == JoystickPlacement::Dynamic) {
        // Where the thumb landed, kept so that the whole base is on the screen.
        const glm::vec2 s = CanvasSize();
        // A thumb at x = 30 with radius 110 puts the centre at 110, so the knob starts 80 to the
        // left. The inner max keeps the upper bound from falling below the lower one on a small
        // canvas, which std::clamp requires.
        m_center = {std::clamp(p.x, radius, std::max(radius, s.x - radius)),
                    std::clamp(p.y, radius, std::max(radius, s.y - radius))};
    } else {
        m_center = restCenter();
    }
    // Needs m_center set above; it makes the axes valid from the press itself, before any drag.
    Follow(p);
}

void Joystick::OnDrag(PointerEventData& e)
{
    if (e.pointerId == m_pointer)
        Follow(e.CanvasPosition(*this));
}

void Joystick::OnPointerUp(PointerEventData& e)
{
    if (e.pointerId == m_pointer)
        Release();
}

void Joystick::AddCircle(DrawList& list, glm::vec2 c, float r, const Sprite* sprite,
                         const glm::vec4& color) const
{
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.space = DrawSpace::Canvas;
    item.layer = drawLayer();
    item.order = drawOrder();
    item.stableKey = drawKey(); // the list keeps the order they were added in: the knob over the base
    // Corners run counter-clockwise from the lower left. The quad is square, so a round look has
    // to come from the sprite.
    item.corners = {c + glm::vec2(-r, -r), c + glm::vec2(r, -r), c + glm::vec2(r, r), c + glm::vec2(-r, r)};
    item.sprite = sprite;
    item.color = color * tintedColor();
    list.Add(item);
}

void Joystick::SubmitItems(DrawList& list)
{
    if (!isShown())
        return;
    AddCircle(list, center(), radius, baseSprite.get(), baseColor);
    AddCircle(list, knobCenter(), knobRadius, knobSprite.get(), knobColor);
}

} // namespace engine
