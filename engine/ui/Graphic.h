#pragma once
// Base of everything an interface draws (images, texts, the joystick): a
// colour, a raycast-target flag and a rectangle (the object's RectTransform,
// added when missing). A graphic draws only under an active canvas; its items
// are in canvas space, on its canvas's sort order, ordered by its place in
// the hierarchy.

#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Drawable
{
public:
    const glm::vec4& color() const { return m_color; }
    void SetColor(const glm::vec4& c) { m_color = c; }
    float alpha() const { return m_color.a; }
    void SetAlpha(float a) { m_color.a = a; }

    // A tint on top of the colour, owned by widgets (a pressed button), so
    // that the colour stays what the game set.
    const glm::vec4& tint() const { return m_tint; }
    void SetTint(const glm::vec4& t) { m_tint = t; }

    // Receives pointers (and blocks them from what lies beneath).
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // The canvas it drew on or was hit on last (null: not under a canvas).
    Canvas* canvas() const { return m_canvas; }
    int drawLayer() const { return m_layer; }
    int drawOrder() const { return m_order; }

    // Whether a canvas point hits this graphic (default: inside its rectangle).
    virtual bool Raycast(glm::vec2 canvasPoint) const;

    void Submit(DrawList& list) final;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Adds this frame's items; called only while under a canvas.
    virtual void SubmitItems(DrawList& list) = 0;
    // An item in canvas space on this graphic's layer and order, with the
    // rectangle's corners and the tinted colour.
    DrawItem MakeItem() const;
    glm::vec4 tintedColor() const { return m_color * m_tint; }

private:
    friend class UISystem;
    glm::vec4 m_color{1.0f};
    glm::vec4 m_tint{1.0f};
    Canvas* m_canvas = nullptr;
    int m_layer = 0;
    int m_order = 0;
    std::uint64_t m_stamp = 0;
    bool m_drawing = false; // inside Submit
};

} // namespace engine
