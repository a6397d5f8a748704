/*
 * Ties a drawable to the interface: it keeps a RectTransform on the object and registers with the
 * UISystem while enabled. Submit first asks the UISystem to prepare the graphic, then runs the
 * subclass's SubmitItems, where MakeItem supplies the common fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cassert>

namespace engine {

RectTransform& Graphic::rectTransform() const
{
    RectTransform* r = GetComponent<RectTransform>();
    if (!r)
        r = gameObject().AddComponent<RectTransform>();
    return *r;
}

bool Graphic::Raycast(glm::vec2 canvasPoint) const
{
    return rectTransform().ContainsCanvasPoint(canvasPoint);
}

void Graphic::Awake()
{
    if (!GetComponent<RectTransform>())
        gameObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable()
{
    Drawable::OnEnable();
    if (UISystem* ui = UISystem::Current())
        ui->Register(*this);
}

void Graphic::OnDisable()
{
    Drawable::OnDisable();
    if (UISystem* ui = UISystem::Current())
        ui->Unregister(*this);
    // Cleared so that canvas() does not go on pointing at an old canvas while this is disabled.
    m_canvas = nullptr;
}

DrawItem Graphic::MakeItem() const
{
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.space = DrawSpace::Canvas;
    item.layer = m_layer;
    item.order = m_order;
    item.stableKey = drawKey();
    // While drawing, from the frame's layout; asked at any other time, afresh.
    const RectTransform& rect = rectTransform();
    item.corners = m_drawing ? rect.LaidOutCorners(m_stamp) : rect.GetWorldCorners();
    item.color = tintedColor();
    return item;
}

void Graphic::Submit(DrawList& list)
{
    UISystem* ui = UISystem::Current();
    if (!ui || !ui->PrepareToDraw(*this, list.build()))
        return;
    // Makes MakeItem use the corners laid out for m_stamp. It is turned off again below, so that
    // later calls do not read an old layout.
    m_drawing = true;
    SubmitItems(list);
    m_drawing = false;
}

} // namespace engine
