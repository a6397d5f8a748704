/*
 * Resolves anchors, pivot and sizeDelta into a size and a local position, and keeps that position
 * in step with a Transform that other code may move too. Sizes come down from the root canvas
 * through the parents. PlaceAt compares the Transform with the x and y last written to tell an
 * outside move from a layout that is out of date. World queries sync the parents first, while
 * LayOut does the same work top-down and stores each size for LaidOutCorners. The layout state is
 * mutable because const queries bring it up to date.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

const RectTransform* ParentRect(const Component& c)
{
    const Transform* p = c.transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

} // namespace

// A Canvas component that is not a root gives null, so its element is sized and placed by its
// anchors.
const Canvas* RectTransform::RootCanvasHere() const
{
    const Canvas* c = GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

glm::vec2 RectTransform::ParentSize() const
{
    const RectTransform* p = ParentRect(*this);
    return p ? p->size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::size() const
{
    if (const Canvas* c = RootCanvasHere())
        return c->size();
    // ParentSize calls size() on the parent, so this climbs until a root canvas or an object
    // without a RectTransform parent. In a 1280-wide parent, anchors 0 and 1 with sizeDelta -40
    // give 1240; equal anchors leave just sizeDelta.
    return sizeDelta + ParentSize() * (anchorMax - anchorMin);
}

void RectTransform::SetSize(glm::vec2 s)
{
    sizeDelta = s - ParentSize() * (anchorMax - anchorMin);
}

void RectTransform::Stretch()
{
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    // Comes last, because the reference point is worked out from the anchors set above.
    SetAnchoredPosition({0.0f, 0.0f});
}

glm::vec2 RectTransform::AnchorReference() const
{
    const RectTransform* p = ParentRect(*this);
    if (!p)
        return {0.0f, 0.0f};
    return AnchorReferenceIn(p->size(), p->pivot);
}

glm::vec2 RectTransform::AnchorReferenceIn(glm::vec2 parentSize, glm::vec2 parentPivot) const
{
    const glm::vec2 parentMin = -parentPivot * parentSize;
    const glm::vec2 anchorLo = parentMin + parentSize * anchorMin;
    const glm::vec2 anchorHi = parentMin + parentSize * anchorMax;
    // A 200-wide parent with pivot 0.5 spans -100 to 100: anchors 0 and 1 with pivot 0.5 give 0,
    // and both anchors at 1 give 100.
    return anchorLo + (anchorHi - anchorLo) * pivot;
}

void RectTransform::SyncSelf() const
{
    Transform& t = transform();
    if (const Canvas* c = RootCanvasHere()) {
        // A root canvas covers the screen: its lower-left corner is the canvas origin.
        const glm::vec2 s = c->size();
        const glm::vec3 world{pivot * s, 0.0f};
        if (t.position() != world)
            t.SetPosition(world);
        t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        m_anchored = {0.0f, 0.0f};
        // Read back from the Transform, since a parent object can make the local position differ
        // from the world point.
        m_written = glm::vec2(t.localPosition());
        m_hasWritten = true;
        return;
    }
    PlaceAt(AnchorReference());
}

void RectTransform::PlaceAt(glm::vec2 ref) const
{
    Transform& t = transform();
    glm::vec3 local = t.localPosition();
    // Equal x and y mean nobody else moved the element, so its anchored position is kept and it
    // follows its anchors. The first call has nothing to compare with and adopts the Transform's
    // position.
    if (!m_hasWritten || glm::vec2(local) != m_written)
        m_anchored = glm::vec2(local) - ref; // moved from outside: follow it
    local.x = ref.x + m_anchored.x;
    local.y = ref.y + m_anchored.y;
    if (local != t.localPosition())
        t.SetLocalPosition(local);
    m_written = glm::vec2(local);
    m_hasWritten = true;
}

void RectTransform::LayOut(const RectTransform* parent, bool top, std::uint64_t pass) const
{
    m_laidOutPass = pass;
    if (top) {
        // Where a canvas starts, as a query would: it may hang under other elements.
        Sync();
        m_laidOutSize = size();
        return;
    }
    // Below the top no element is a root canvas; the parent's size is known.
    const glm::vec2 parentSize = parent ? parent->m_laidOutSize : glm::vec2(0.0f);
    // The same sum as size(), but from the parent's stored size instead of a climb to the canvas;
    // the parent must be laid out first.
    m_laidOutSize = sizeDelta + parentSize * (anchorMax - anchorMin);
    PlaceAt(parent ? AnchorReferenceIn(parentSize, parent->pivot) : glm::vec2(0.0f));
}

void RectTransform::Sync() const
{
    // Parents first: a child's place depends on the sizes above it, and its
    // world position on the parents' positions.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // The nearest element above syncs its own ancestors in turn, so the climb stops there.
        // Plain objects in between are passed over.
        if (const RectTransform* r = t->gameObject().GetComponent<RectTransform>()) {
            r->Sync();
            break;
        }
    }
    SyncSelf();
}

glm::vec2 RectTransform::anchoredPosition() const
{
    SyncSelf();
    return m_anchored;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p)
{
    m_anchored = p;
    const glm::vec2 ref = AnchorReference();
    glm::vec3 local = transform().localPosition();
    local.x = ref.x + p.x;
    local.y = ref.y + p.y;
    transform().SetLocalPosition(local);
    // Without this record the next PlaceAt would take the new position for an outside move.
    m_written = glm::vec2(local);
    m_hasWritten = true;
}

Rect RectTransform::rect() const
{
    const glm::vec2 s = size();
    const glm::vec2 lo = -pivot * s;
    return {lo.x, lo.y, s.x, s.y};
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const
{
    Sync();
    return CornersOf(rect());
}

std::array<glm::vec2, 4> RectTransform::LaidOutCorners(std::uint64_t pass) const
{
    // Pass 0 is the value of an element never laid out, so it cannot count as a match.
    if (pass == 0 || m_laidOutPass != pass)
        return GetWorldCorners();
    const glm::vec2 lo = -pivot * m_laidOutSize;
    return CornersOf({lo.x, lo.y, m_laidOutSize.x, m_laidOutSize.y});
}

std::array<glm::vec2, 4> RectTransform::CornersOf(const Rect& r) const
{
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec2 local[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    std::array<glm::vec2, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec4 w = m * glm::vec4(local[i], 0.0f, 1.0f);
        out[i] = {w.x, w.y};
    }
    return out;
}

bool RectTransform::CanvasToLocal(glm::vec2 p, glm::vec2& local) const
{
    Sync();
    const glm::mat4 m = transform().localToWorldMatrix();
    // The 2D part of the matrix: columns are the images of the local x and y axes.
    const glm::vec2 ax{m[0][0], m[0][1]};
    const glm::vec2 ay{m[1][0], m[1][1]};
    const glm::vec2 o{m[3][0], m[3][1]};
    const float det = ax.x * ay.y - ay.x * ax.y;
    // Solves d = local.x * ax + local.y * ay by Cramer's rule; a determinant near zero means the
    // axes are flattened and no single answer exists. At scale 2, d = (10, 6) has determinant 4
    // and gives (5, 3).
    if (std::abs(det) < 1e-8f)
        return false;
    const glm::vec2 d = p - o;
    local = {(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det};
    return true;
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 p) const
{
    glm::vec2 local;
    return CanvasToLocal(p, local) && rect().Contains(local);
}

} // namespace engine
