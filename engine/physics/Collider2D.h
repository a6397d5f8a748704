#pragma once
// The base of the 2D colliders (BoxCollider2D, CircleCollider2D). A collider
// belongs to the nearest Rigidbody2D on its object or above it; with none
// above, it gets a body of its own that follows its object. A trigger
// collider (a sensor) overlaps instead of colliding; every fighter and hit
// volume in the game is one.
//
// The outline follows the collider's object as placed in its body's frame:
// position, turn about the depth axis, scale and mirroring (a parent with scale
// (-1, 1, 0), or a half turn about y, mirrors the offset). It is rebuilt at the
// next physics step whenever any of that, the size or the offset changes.
//
// Reports (OnTriggerEnter2D / Stay / Exit, see Component) go to the enabled
// components of the collider's object and, when it is another object, of its
// body's object; a component switched off or being destroyed hears none (its
// OnDisable is its notice). Both colliders' sides are told:
//   enter  after the step in which an overlap begins, also when a collider is
//          switched on (enabled, or its object activated) while overlapping;
//   stay   after every step that ends with the two overlapping, the first one
//          included;
//   exit   after the step in which the overlap ends, or as soon as either
//          collider is switched off, deactivated or destroyed (when a report
//          handler does that, right after the reports under way).
// A side that heard an enter hears its exit; one that did not, hears neither.
// Colliders of one body never report each other.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Pose2D.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

class b2Body;
class b2Fixture;

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component
{
public:
    ~Collider2D() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }

    // Centre of the shape in the object's own axes.
    const glm::vec2& offset() const { return m_offset; }
    void SetOffset(const glm::vec2& offset) { m_offset = offset; }

    // The tag of the collider's object.
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The body this collider moves with, or null when it has a body of its own
    // (or none yet: colliders join the world at its next step).
    Rigidbody2D* attachedRigidbody() const { return m_attached.Get(); }
    // Whether the two overlap as of the last physics step.
    bool IsTouching(const Collider2D& other) const;

    // The outline in a body's frame, as the world builds it into Box2D.
    struct Shape
    {
        enum class Kind : std::uint8_t
        {
            Box,
            Circle
        };
        Kind kind = Kind::Box;
        std::array<glm::vec2, 4> corners{}; // boxes, in the body's frame
        glm::vec2 center{0.0f};             // circles
        float radius = 0.0f;
        bool operator==(const Shape&) const = default;
    };

protected:
    // The outline for `toBody`, which maps the object's own plane into the
    // body's frame. False when it has no area (a zero size or scale), or
    // lies beyond kMaxShapeExtent (a transform no stage has): Box2D aborts on
    // a shape it cannot hold.
    virtual bool ComputeShape(const glm::mat3& toBody, Shape& out) const = 0;
    static constexpr float kMaxShapeExtent = 100000.0f;
    static bool WithinReach(glm::vec2 p)
    {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= kMaxShapeExtent &&
               std::abs(p.y) <= kMaxShapeExtent;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool m_isTrigger = false;
    glm::vec2 m_offset{0.0f};

    PhysicsWorld* m_world = nullptr;
    b2Fixture* m_fixture = nullptr;
    b2Body* m_ownBody = nullptr; // the body of a collider with no Rigidbody2D above it
    Pose2D m_ownBodyPose;
    Ref<Rigidbody2D> m_attached;
    Ref<GameObject> m_bodyObject; // the object whose body holds the fixture
    Shape m_shape;                // as built into the fixture
};

} // namespace engine
