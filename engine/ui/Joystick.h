#pragma once
// The on-screen joystick: a base and a knob that follows the thumb, giving
// two axes in -1..1 (the knob's offset over the radius, never beyond it).
//
// It rests at an anchor of the screen (a corner, an edge's middle or the
// centre) plus an offset in canvas units. Static placement: a touch on the
// base takes it. Dynamic placement: a touch anywhere in its touch area takes
// it, and the base jumps to where the thumb landed (kept inside the screen);
// when the thumb lifts it goes back to rest. Visibility says whether it shows
// at rest; a dynamic joystick shows itself under the thumb whatever it says.
// With input off it shows as its visibility says but takes no touch, and its
// axes read 0.
//
// Its touches go through the event system like any pointer, so a finger on a
// button works while the thumb is on the joystick. It must sit under a canvas
// that covers the screen; its RectTransform is not used for its placement.
//
// What the fight's two joystick operations need:
//   set-enable(on):  if (j.anchor() != JoystickAnchor::MiddleCenter)
//   j.SetAnchor(JoystickAnchor::MiddleCenter);
//                    if (j.inputEnabled() != on) j.SetInputEnabled(on);
//                    dynamic: j.SetVisible(false); j.SetPlacement(Dynamic); j.SetTouchArea(LeftHalf);
//                    static:  j.SetVisible(on); j.SetPlacement(Static);
//                    j.SetAnchorOffset(j.initialAnchorOffset());
//   set-dynamic(d):  anchor as above; j.SetAnchorOffset(j.initialAnchorOffset()); ...placement as above.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

enum class JoystickAnchor
{
    LowerLeft,
    LowerCenter,
    LowerRight,
    MiddleLeft,
    MiddleCenter, // the screen's centre
    MiddleRight,
    UpperLeft,
    UpperCenter,
    UpperRight,
};

enum class JoystickPlacement
{
    Static,
    Dynamic,
};

enum class JoystickTouchArea
{
    FullScreen,
    LeftHalf,
    RightHalf,
    Custom,
};

class Joystick : public Graphic, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler
{
public:
    std::shared_ptr<Sprite> baseSprite; // null: a solid square of baseColor
    std::shared_ptr<Sprite> knobSprite;
    glm::vec4 baseColor{1.0f, 1.0f, 1.0f, 0.45f};
    glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 0.8f};
    float radius = 110.0f; // the base's radius and the knob's travel, canvas units
    float knobRadius = 50.0f;

    // -1..1 each; the vector's length is at most 1.
    glm::vec2 axis() const { return m_axis; }
    float axisX() const { return m_axis.x; }
    float axisY() const { return m_axis.y; }
    bool isHeld() const { return m_pointer != kNoPointer; }

    bool inputEnabled() const { return m_inputEnabled; }
    void SetInputEnabled(bool on);
    bool visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // Drawn now (visible, or dynamic under the thumb).
    bool isShown() const;

    JoystickPlacement placement() const { return m_placement; }
    void SetPlacement(JoystickPlacement p);
    JoystickTouchArea touchArea() const { return m_touchArea; }
    // The area a dynamic joystick answers in; `custom` (canvas units) for Custom.
    void SetTouchArea(JoystickTouchArea area, const Rect& custom = {});
    Rect touchAreaRect() const;

    JoystickAnchor anchor() const { return m_anchor; }
    // Changes the anchor the offsets are measured from; the joystick stays
    // where it is (its offset and its initial offset are converted).
    void SetAnchor(JoystickAnchor a);
    glm::vec2 anchorOffset() const { return m_offset; }
    void SetAnchorOffset(glm::vec2 offset);
    // Moves its resting place: `offset` from anchor `a`, which is also the
    // place it goes back to (its initial offset). It lets go of a thumb.
    void SetRestPlace(JoystickAnchor a, glm::vec2 offset);
    // The offset it had on its first frame, measured from the current anchor
    // (before that, the offset it has).
    glm::vec2 initialAnchorOffset() const { return m_initialCaptured ? m_initialOffset : m_offset; }

    // Canvas points: where it rests, where the base is now, where the knob is.
    glm::vec2 restCenter() const;
    glm::vec2 center() const { return isHeld() ? m_center : restCenter(); }
    glm::vec2 knobCenter() const { return center() + m_knob; }

    bool Raycast(glm::vec2 canvasPoint) const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Start() override;
    void OnDisable() override;
    void SubmitItems(DrawList& list) override;

private:
    static constexpr int kNoPointer = -1000;
    glm::vec2 CanvasSize() const;
    glm::vec2 AnchorPoint(JoystickAnchor a) const;
    void Follow(glm::vec2 canvasPoint);
    void Release();
    void AddCircle(DrawList& list, glm::vec2 c, float r, const Sprite* sprite, const glm::vec4& color) const;

    JoystickAnchor m_anchor = JoystickAnchor::LowerLeft;
    glm::vec2 m_offset{180.0f, 180.0f};
    glm::vec2 m_initialOffset{0.0f};
    bool m_initialCaptured = false;
    JoystickPlacement m_placement = JoystickPlacement::Static;
    JoystickTouchArea m_touchArea = JoystickTouchArea::LeftHalf;
    Rect m_customArea;
    bool m_inputEnabled = true;
    bool m_visible = true;

    int m_pointer = kNoPointer;
    glm::vec2 m_center{0.0f};
    glm::vec2 m_knob{0.0f};
    glm::vec2 m_axis{0.0f};
};

} // namespace engine
