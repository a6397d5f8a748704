/*
 * Works out world position, rotation and scale by walking the parent chain on each call; only
 * local values are stored, so moving a parent moves what hangs below it with no update pass. The
 * world setters for position and rotation turn the given value into the parent's terms and store
 * the result. A parent pointer and the parent's child list describe the same link, and SetParent
 * changes both sides before it restores world values and tells the game object.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// A zero axis gives 0 rather than infinity, which times a zero coordinate would be NaN: (2, 1, 0)
// becomes (0.5, 1, 0).
glm::vec3 SafeInverse(const glm::vec3& s)
{
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

// Undo one level's local transform: scale, then rotation, then translation.
glm::vec3 InverseLocal(const Transform& t, const glm::vec3& p)
{
    // The reverse of localMatrix, which scales first and moves last.
    const glm::vec3 unmoved = p - t.localPosition();
    const glm::vec3 unrotated = glm::inverse(t.localRotation()) * unmoved;
    return unrotated * SafeInverse(t.localScale());
}

glm::vec3 Degrees(const glm::vec3& radians)
{
    glm::vec3 d = glm::degrees(radians);
    // Report angles in 0..360 like a level editor does, with -0 folded to 0.
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign: -450 becomes -90 here and 270 below.
        d[i] = std::fmod(d[i], 360.0f);
        if (d[i] < 0)
            d[i] += 360.0f;
        // A tiny negative angle such as -0.00001 has just been lifted to almost 360, so both ends
        // are folded to 0.
        if (std::abs(d[i]) < 1e-4f || std::abs(d[i] - 360.0f) < 1e-4f)
            d[i] = 0.0f;
    }
    return d;
}

glm::quat FromEuler(const glm::vec3& degrees)
{
    // Applied z, then x, then y, the usual order for game editors.
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 ToEuler(const glm::quat& q)
{
    // Inverse of FromEuler (y * x * z).
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; with R = Ry Rx Rz: m[2][1] = -sin(x).
    const float sx = -m[2][1];
    glm::vec3 e;
    // cos(x) is a factor in both atan2 pairs, so near x = 90 or -90 they shrink towards zero and
    // the angles turn to noise. Within about 0.26 degrees of the right angle the other branch
    // takes over and snaps x to it.
    if (std::abs(sx) < 0.99999f) {
        e.x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        e.y = std::atan2(m[2][0], m[2][2]);
        e.z = std::atan2(m[0][1], m[1][1]);
    } else {
        e.x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Here y and z turn about the same axis and cannot be told apart, so y takes the whole
        // turn: (90, 30, 10) comes back as (90, 20, 0).
        e.y = std::atan2(-m[0][2], m[0][0]);
        e.z = 0.0f;
    }
    return Degrees(e);
}

} // namespace

// The angles can differ from those set while the rotation is the same: asin solves x between -90
// and 90, so (120, 0, 0) reads as (60, 180, 180).
glm::vec3 Transform::localEulerAngles() const { return ToEuler(m_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { m_localRotation = FromEuler(degrees); }

glm::mat4 Transform::localMatrix() const
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    m = glm::scale(m, m_localScale);
    return m;
}

glm::mat4 Transform::localToWorldMatrix() const
{
    glm::mat4 m = localMatrix();
    for (const Transform* p = m_parent; p; p = p->m_parent)
        m = p->localMatrix() * m;
    return m;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const
{
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

// With a parent at x = 10 scaled by 2 and this child at x = 1, world 14 is 2 in the parent's space
// and 1 in the child's.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const
{
    // From the root down, undoing each level.
    return InverseLocal(*this, m_parent ? m_parent->InverseTransformPoint(world) : world);
}

glm::vec3 Transform::position() const
{
    if (!m_parent)
        return m_localPosition;
    return m_parent->TransformPoint(m_localPosition);
}

void Transform::SetPosition(const glm::vec3& world)
{
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const
{
    glm::quat q = m_localRotation;
    for (const Transform* p = m_parent; p; p = p->m_parent)
        q = p->m_localRotation * q;
    return q;
}

void Transform::SetRotation(const glm::quat& world)
{
    m_localRotation = m_parent ? glm::inverse(m_parent->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }

// Multiplies axis by axis and ignores rotation. A child turned 90 degrees about z under a parent
// scaled (2, 1, 1) reports 2 on x, though its x axis lies along the parent's unstretched y.
glm::vec3 Transform::lossyScale() const
{
    glm::vec3 s = m_localScale;
    for (const Transform* p = m_parent; p; p = p->m_parent)
        s *= p->m_localScale;
    return s;
}

void Transform::Translate(const glm::vec3& delta, bool relativeToSelf)
{
    if (relativeToSelf)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

void Transform::DetachFromParent()
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == m_parent)
        return;
    // Refuse cycles: a transform cannot go under its own descendant.
    if (newParent && (newParent == this || newParent->IsChildOf(*this)))
        return;

    // Taken while the old parent is still linked; after the change these calls would answer for
    // the new chain.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = m_gameObject->activeInHierarchy();

    DetachFromParent();
    m_parent = newParent;
    if (newParent)
        newParent->m_children.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent of 2 becomes 3. A zero axis in the parent makes it 0, and
        // the former scale on that axis is lost.
        m_localScale = newParent ? worldScale * SafeInverse(newParent->lossyScale()) : worldScale;
    }
    m_gameObject->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

namespace {

// The descendant at `path` below `from`, in the constness of `from` (null for an empty path).
template <class T>
T* FindBelow(T* from, std::string_view path)
{
    T* current = from;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        T* next = nullptr;
        // The first child with the name wins and the search does not back up: with two children
        // "a", the path "a/b" looks only inside the first.
        for (Transform* c : current->children()) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current == from ? nullptr : current;
}

} // namespace

Transform* Transform::Find(std::string_view path) { return FindBelow(this, path); }
const Transform* Transform::Find(std::string_view path) const { return FindBelow(this, path); }

// True for the transform itself as well as for its ancestors.
bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* p = this; p; p = p->m_parent)
        if (p == &other)
            return true;
    return false;
}

Transform& Transform::root()
{
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return *t;
}

int Transform::GetSiblingIndex() const
{
    if (!m_parent)
        return 0;
    const auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling()
{
    if (!m_parent)
        return;
    auto& s = m_parent->m_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

} // namespace engine
