#pragma once
// The 2D physics of the engine context, on Box2D. Whoever makes the context
// adds it (engine.AddSystem<PhysicsWorld>()) before building scenes; a test
// that needs no physics leaves it out.
//
// Each physics step, in this order:
//   1. bodies whose object was moved directly (walking) take the new place;
//   2. colliders join their bodies, and outlines follow their objects;
//   3. the Box2D world steps;
//   4. dynamic and kinematic bodies that moved write their place back to their
//      object (x and y; z is kept);
//   5. trigger reports: enter, then stay, then exit (see Collider2D).
// Reports are gathered while Box2D runs and delivered after it, so handlers
// may switch colliders, move, activate and destroy objects freely.
//
// Gravity is (0, -25) units/s^2 unless set: with fighters 1.8 units tall, a
// jump at 10 units/s and gravity scale 1 rises 2 units and lands after 0.8 s.
// Bodies never sleep: a body moved by its transform must keep reporting.

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

class PhysicsWorld final : public EngineSystem
{
public:
    static constexpr glm::vec2 kDefaultGravity{0.0f, -25.0f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine context, or null when it has none.
    static PhysicsWorld* Find();

    const glm::vec2& gravity() const { return m_gravity; }
    void SetGravity(const glm::vec2& gravity);

    // Box2D bodies alive: one per enabled Rigidbody2D, one per collider with
    // no body above it.
    int bodyCount() const;

    void PhysicsStep(float dt) override;
    void SceneUnloaded() override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class ContactRecorder;

    // One overlapping pair of colliders, as Box2D reported it.
    struct Overlap
    {
        enum class State : std::uint8_t
        {
            Begun,     // enter not delivered yet
            Entered,   // enter delivered; stays follow
            Suspended, // Box2D dropped the contact for a rebuild; the next step revives or ends it
            Ended,     // exit not delivered yet
            Dead,      // to be removed
        };
        const Collider2D* keyA = nullptr; // identity while the fixtures live
        const Collider2D* keyB = nullptr;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Ref<GameObject> bodyA; // the objects of their bodies, for the reports
        Ref<GameObject> bodyB;
        State state = State::Begun;
        State suspendedFrom = State::Begun;
        bool toldA = false; // enter delivered to a's side (it is owed an exit)
        bool toldB = false;
        bool Is(const Collider2D* x, const Collider2D* y) const
        {
            return (keyA == x && keyB == y) || (keyA == y && keyB == x);
        }
    };
    enum class Report
    {
        Enter,
        Stay,
        Exit
    };

    // Called by the components.
    void CreateBody(Rigidbody2D& rb);
    void DestroyBody(Rigidbody2D& rb);
    void RetypeBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    bool Touching(const Collider2D& x, const Collider2D& y) const;
    static void ApplyMass(b2Body& body);

    void Adopt();
    void PushPose(Rigidbody2D& rb);
    void WriteBack(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c);
    void EnsureOwnBody(Collider2D& c);
    void CreateFixture(Collider2D& c, b2Body& body, GameObject& bodyObject);
    void DestroyFixture(Collider2D& c);
    void DestroyOwnBody(Collider2D& c);

    // Contacts, from the recorder.
    void OnBegin(b2Fixture& fa, b2Fixture& fb);
    void OnEnd(b2Fixture& fa, b2Fixture& fb);
    void EndSuspended(const Collider2D* c); // null: all

    void DeliverStepReports();
    void DeliverExits(); // exits of overlaps ended by switching a collider off
    void FlushExits();
    void Tell(Report r, std::size_t index);
    void Notify(Report r, const Ref<Collider2D>& self, const Ref<GameObject>& bodyObject,
                const Ref<Collider2D>& other);
    void NotifyObject(Report r, GameObject& go, const Ref<Collider2D>& other);
    void Compact();

    glm::vec2 m_gravity = kDefaultGravity;
    std::unique_ptr<ContactRecorder> m_recorder; // outlives the world that calls it
    std::unique_ptr<b2World> m_world;
    std::vector<Ref<Rigidbody2D>> m_bodies;   // enabled, in enabling order
    std::vector<Ref<Collider2D>> m_colliders; // enabled, in enabling order
    std::vector<Overlap> m_overlaps;
    // Overlaps that may be Suspended (never fewer): a contact's begin searches
    // the list for one to revive only when there may be one, so that a pile of
    // fighters is not a search of every overlap for every new contact.
    std::size_t m_maybeSuspended = 0;
    bool m_inStep = false;     // from the first sync to the end of the Box2D step
    bool m_suspending = false; // contacts Box2D drops now come back at the next step
    int m_delivering = 0;      // nesting of report deliveries
};

} // namespace engine
