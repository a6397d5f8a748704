#pragma once
// Position, rotation and scale of a game object, local to its parent.
// World values come through the parent chain. A half turn about the vertical
// (y) axis mirrors x, which is how spawned volumes and sparks face left.
// A scale component of 0 (fighters use (dir, 1, 0)) is allowed: the inverse
// used for world-to-local conversions treats a zero scale as zero.

#include "engine/core/Recycler.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform
{
public:
    explicit Transform(GameObject& owner) : m_gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_gameObject; }

    // Local values.
    const glm::vec3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const glm::vec3& p) { m_localPosition = p; }
    const glm::quat& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& q) { m_localRotation = q; }
    const glm::vec3& localScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& s) { m_localScale = s; }
    glm::vec3 localEulerAngles() const; // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const; // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    void Translate(const glm::vec3& delta, bool relativeToSelf = true);

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const; // rotation only
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    // Keeps world position, rotation and scale by default, as a drag in an editor would.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    using ChildList = std::vector<Transform*, RecyclingAllocator<Transform*>>;
    const ChildList& children() const { return m_children; }
    // Child by name or by relative path "a/b", inactive children included.
    Transform* Find(std::string_view path);
    const Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();
    int GetSiblingIndex() const;
    void SetAsLastSibling();

private:
    friend class Engine;
    void DetachFromParent();

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    ChildList m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};

} // namespace engine
