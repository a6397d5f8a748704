#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cassert>
#include <cstdint>

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType ToBox2D(RigidbodyType2D type)
{
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

b2Vec2 ToBox2D(const glm::vec2& v) { return b2Vec2(v.x, v.y); }

Pose2D PoseOf(const Transform& t) { return Pose2D::FromPlane(Pose2D::PlaneMatrix(t.localToWorldMatrix())); }

Collider2D* ColliderOf(b2Fixture& f) { return reinterpret_cast<Collider2D*>(f.GetUserData().pointer); }

void SetPolygon(b2PolygonShape& polygon, const Collider2D::Shape& shape)
{
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = ToBox2D(shape.corners[static_cast<std::size_t>(i)]);
    polygon.Set(points, 4); // takes the hull, so a mirrored (clockwise) box is fine
}

void SetCircle(b2CircleShape& circle, const Collider2D::Shape& shape)
{
    circle.m_p = ToBox2D(shape.center);
    circle.m_radius = shape.radius;
}

// Pushes a body's fixtures into the broad phase again after their shapes were
// edited in place, and makes the next step look for new contacts first.
void Resync(b2Body& body) { body.SetTransform(body.GetPosition(), body.GetAngle()); }

void Place(b2Body& body, const Pose2D& pose) { body.SetTransform(ToBox2D(pose.position), pose.angle); }

} // namespace

// Box2D calls this inside its step (and when it drops contacts); it only
// records, it never runs game code.
class PhysicsWorld::ContactRecorder final : public b2ContactListener
{
public:
    explicit ContactRecorder(PhysicsWorld& world) : m_world(world) {}
    void BeginContact(b2Contact* contact) override
    {
        m_world.OnBegin(*contact->GetFixtureA(), *contact->GetFixtureB());
    }
    void EndContact(b2Contact* contact) override
    {
        m_world.OnEnd(*contact->GetFixtureA(), *contact->GetFixtureB());
    }

private:
    PhysicsWorld& m_world;
};

PhysicsWorld::PhysicsWorld()
    : m_recorder(std::make_unique<ContactRecorder>(*this)),
      m_world(std::make_unique<b2World>(ToBox2D(m_gravity)))
{
    m_world->SetAllowSleeping(false);
    m_world->SetContactListener(m_recorder.get());
    m_bodies.reserve(16);
    m_colliders.reserve(64);
    m_overlaps.reserve(64);
    Adopt();
}

PhysicsWorld::~PhysicsWorld()
{
    // Normally every component has gone before the systems do; any that are
    // left forget their Box2D parts, which go with the world.
    for (const auto& r : m_bodies)
        if (Rigidbody2D* rb = r.Get()) {
            rb->m_body = nullptr;
            rb->m_world = nullptr;
        }
    for (const auto& r : m_colliders)
        if (Collider2D* c = r.Get()) {
            c->m_fixture = nullptr;
            c->m_ownBody = nullptr;
            c->m_world = nullptr;
        }
    m_world.reset();
}

PhysicsWorld* PhysicsWorld::Find()
{
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const glm::vec2& gravity)
{
    m_gravity = gravity;
    m_world->SetGravity(ToBox2D(gravity));
}

int PhysicsWorld::bodyCount() const { return m_world->GetBodyCount(); }

// Components enabled before the world was added join it now.
void PhysicsWorld::Adopt()
{
    if (!Engine::HasCurrent())
        return;
    for (Component* c : Engine::Current().allComponents()) {
        if (!c || !c->isActiveAndEnabled())
            continue;
        if (auto* rb = ComponentCast<Rigidbody2D>(c); rb && !rb->m_world) {
            rb->m_world = this;
            CreateBody(*rb);
        } else if (auto* col = ComponentCast<Collider2D>(c); col && !col->m_world) {
            col->m_world = this;
            AddCollider(*col);
        }
    }
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::CreateBody(Rigidbody2D& rb)
{
    assert(!m_inStep && !rb.m_body);
    rb.m_pose = PoseOf(rb.transform());
    b2BodyDef def;
    def.type = ToBox2D(rb.m_type);
    def.position = ToBox2D(rb.m_pose.position);
    def.angle = rb.m_pose.angle;
    if (rb.m_type != RigidbodyType2D::Static)
        def.linearVelocity = ToBox2D(rb.m_velocity);
    def.gravityScale = rb.m_gravityScale;
    def.fixedRotation = true;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.m_body = m_world->CreateBody(&def);
    ApplyMass(*rb.m_body);
    m_bodies.emplace_back(&rb);
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rb)
{
    std::erase_if(m_bodies, [&rb](const Ref<Rigidbody2D>& r) { return !r || r.Get() == &rb; });
    if (!rb.m_body)
        return;
    assert(!m_inStep);
    // Its colliders leave with it (they find a body again at the next step).
    for (const auto& r : m_colliders) {
        Collider2D* c = r.Get();
        if (c && c->m_fixture && c->m_fixture->GetBody() == rb.m_body) {
            DestroyFixture(*c);
            EndSuspended(c);
            c->m_attached.Reset();
        }
    }
    const b2Vec2 v = rb.m_body->GetLinearVelocity();
    rb.m_velocity = {v.x, v.y};
    m_world->DestroyBody(rb.m_body);
    rb.m_body = nullptr;
    DeliverExits();
}

void PhysicsWorld::RetypeBody(Rigidbody2D& rb)
{
    assert(!m_inStep && rb.m_body);
    // Box2D drops the body's contacts on a type change and finds them again
    // at the next step; overlaps that still hold then carry on unreported.
    m_suspending = true;
    rb.m_body->SetType(ToBox2D(rb.m_type));
    m_suspending = false;
    ApplyMass(*rb.m_body);
    Resync(*rb.m_body);
}

void PhysicsWorld::ApplyMass(b2Body& body)
{
    if (body.GetType() != b2_dynamicBody)
        return;
    // Fixtures carry no density: the mass is the body's own (1 for a collider's own body).
    const auto* rb = reinterpret_cast<const Rigidbody2D*>(body.GetUserData().pointer);
    b2MassData mass;
    mass.mass = rb ? rb->m_mass : 1.0f;
    mass.center.SetZero();
    mass.I = 0.0f;
    body.SetMassData(&mass);
}

void PhysicsWorld::PushPose(Rigidbody2D& rb)
{
    const Pose2D pose = PoseOf(rb.transform());
    if (pose == rb.m_pose)
        return;
    rb.m_pose = pose;
    Place(*rb.m_body, pose);
}

void PhysicsWorld::WriteBack(Rigidbody2D& rb)
{
    if (rb.m_body->GetType() == b2_staticBody)
        return;
    const b2Vec2 p = rb.m_body->GetPosition();
    if (p.x == rb.m_pose.position.x && p.y == rb.m_pose.position.y)
        return;
    Transform& t = rb.transform();
    t.SetPosition(glm::vec3(p.x, p.y, t.position().z));
    // Read back what the transform holds, so that the next push sees no move.
    rb.m_pose = PoseOf(t);
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider2D& c) { m_colliders.emplace_back(&c); }

void PhysicsWorld::RemoveCollider(Collider2D& c)
{
    assert(!m_inStep);
    std::erase_if(m_colliders, [&c](const Ref<Collider2D>& r) { return !r || r.Get() == &c; });
    if (c.m_fixture)
        DestroyFixture(c);
    if (c.m_ownBody)
        DestroyOwnBody(c);
    EndSuspended(&c);
    c.m_attached.Reset();
    c.m_bodyObject.Reset();
    DeliverExits();
}

void PhysicsWorld::SyncCollider(Collider2D& c)
{
    // The nearest body above, even a disabled one: a switched-off body takes
    // its colliders out with it rather than leaving them behind on their own.
    Rigidbody2D* rb = c.gameObject().GetComponentInParent<Rigidbody2D>();
    b2Body* body = nullptr;
    GameObject* bodyObject = nullptr;
    Pose2D frame;
    if (rb) {
        if (c.m_ownBody) {
            m_suspending = true;
            DestroyOwnBody(c);
            m_suspending = false;
        }
        if (rb->m_body) {
            body = rb->m_body;
            bodyObject = &rb->gameObject();
            frame = rb->m_pose;
        }
    } else {
        EnsureOwnBody(c);
        body = c.m_ownBody;
        bodyObject = &c.gameObject();
        frame = c.m_ownBodyPose;
    }
    if (c.m_fixture && c.m_fixture->GetBody() != body) {
        // Moving to another body: its overlaps carry on if they still hold.
        m_suspending = true;
        DestroyFixture(c);
        m_suspending = false;
    }
    c.m_attached = rb && body ? rb : nullptr;
    if (!body)
        return;

    const glm::mat3 toBody = frame.InverseMatrix() * Pose2D::PlaneMatrix(c.transform().localToWorldMatrix());
    Collider2D::Shape shape;
    if (!c.ComputeShape(toBody, shape)) {
        if (c.m_fixture)
            DestroyFixture(c);
        return;
    }
    if (!c.m_fixture) {
        c.m_shape = shape;
        CreateFixture(c, *body, *bodyObject);
        return;
    }
    if (!(shape == c.m_shape)) {
        // Edited in place: a new fixture would end and begin its contacts.
        c.m_shape = shape;
        if (shape.kind == Collider2D::Shape::Kind::Box)
            SetPolygon(*static_cast<b2PolygonShape*>(c.m_fixture->GetShape()), shape);
        else
            SetCircle(*static_cast<b2CircleShape*>(c.m_fixture->GetShape()), shape);
        Resync(*body);
    }
    if (c.m_fixture->IsSensor() != c.m_isTrigger)
        c.m_fixture->SetSensor(c.m_isTrigger);
}

// A collider with no body above it has one of its own, placed where its object
// is. A trigger's body is dynamic (with no gravity), so that it meets bodies of
// every type; Box2D makes no contacts between two bodies that are not dynamic.
// A solid one is static, a wall that nothing pushes.
void PhysicsWorld::EnsureOwnBody(Collider2D& c)
{
    const Pose2D pose = PoseOf(c.transform());
    const b2BodyType type = c.m_isTrigger ? b2_dynamicBody : b2_staticBody;
    if (!c.m_ownBody) {
        b2BodyDef def;
        def.type = type;
        def.position = ToBox2D(pose.position);
        def.angle = pose.angle;
        def.gravityScale = 0.0f;
        def.fixedRotation = true;
        c.m_ownBody = m_world->CreateBody(&def);
        ApplyMass(*c.m_ownBody);
        c.m_ownBodyPose = pose;
        return;
    }
    if (c.m_ownBody->GetType() != type) {
        m_suspending = true;
        c.m_ownBody->SetType(type);
        m_suspending = false;
        ApplyMass(*c.m_ownBody);
        c.m_ownBodyPose = pose;
        Place(*c.m_ownBody, pose);
        return;
    }
    if (!(pose == c.m_ownBodyPose)) {
        c.m_ownBodyPose = pose;
        Place(*c.m_ownBody, pose);
    }
}

void PhysicsWorld::CreateFixture(Collider2D& c, b2Body& body, GameObject& bodyObject)
{
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef def;
    if (c.m_shape.kind == Collider2D::Shape::Kind::Box) {
        SetPolygon(polygon, c.m_shape);
        def.shape = &polygon;
    } else {
        SetCircle(circle, c.m_shape);
        def.shape = &circle;
    }
    def.isSensor = c.m_isTrigger;
    def.density = 0.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.m_fixture = body.CreateFixture(&def);
    c.m_bodyObject = &bodyObject;
}

void PhysicsWorld::DestroyFixture(Collider2D& c)
{
    b2Body* body = c.m_fixture->GetBody();
    body->DestroyFixture(c.m_fixture); // ends its touching contacts (OnEnd)
    c.m_fixture = nullptr;
    ApplyMass(*body); // Box2D recomputes the mass from the fixtures left
}

void PhysicsWorld::DestroyOwnBody(Collider2D& c)
{
    if (c.m_fixture && c.m_fixture->GetBody() == c.m_ownBody)
        DestroyFixture(c);
    m_world->DestroyBody(c.m_ownBody);
    c.m_ownBody = nullptr;
}

bool PhysicsWorld::Touching(const Collider2D& x, const Collider2D& y) const
{
    for (const Overlap& o : m_overlaps)
        if (o.Is(&x, &y) && (o.state == Overlap::State::Begun || o.state == Overlap::State::Entered ||
                             o.state == Overlap::State::Suspended))
            return true;
    return false;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::PhysicsStep(float dt)
{
    if (m_delivering == 0)
        Compact();
    m_inStep = true;
    for (const auto& r : m_bodies)
        if (Rigidbody2D* rb = r.Get(); rb && rb->m_body)
            PushPose(*rb);
    for (const auto& r : m_colliders)
        if (Collider2D* c = r.Get())
            SyncCollider(*c);
    m_world->Step(dt, kVelocityIterations, kPositionIterations);
    // Contacts dropped for a rebuild that this step did not find again have ended.
    EndSuspended(nullptr);
    for (const auto& r : m_bodies)
        if (Rigidbody2D* rb = r.Get(); rb && rb->m_body)
            WriteBack(*rb);
    m_inStep = false;
    DeliverStepReports();
}

void PhysicsWorld::SceneUnloaded()
{
    // The scene's components have taken their bodies and fixtures with them;
    // what is left belongs to objects that survive scene changes.
    std::erase_if(m_bodies, [](const Ref<Rigidbody2D>& r) { return !r; });
    std::erase_if(m_colliders, [](const Ref<Collider2D>& r) { return !r; });
    for (Overlap& o : m_overlaps)
        if (!o.a || !o.b)
            o.state = Overlap::State::Dead;
    if (m_delivering == 0)
        Compact();
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::OnBegin(b2Fixture& fa, b2Fixture& fb)
{
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    assert(a && b && m_delivering == 0);
    if (m_maybeSuspended > 0) {
        for (Overlap& o : m_overlaps) {
            if (o.state == Overlap::State::Suspended && o.Is(a, b)) {
                o.state = o.suspendedFrom;
                o.bodyA = (o.keyA == a ? a : b)->m_bodyObject;
                o.bodyB = (o.keyB == b ? b : a)->m_bodyObject;
                --m_maybeSuspended;
                return;
            }
        }
    }
    Overlap o;
    o.keyA = a;
    o.keyB = b;
    o.a = a;
    o.b = b;
    o.bodyA = a->m_bodyObject;
    o.bodyB = b->m_bodyObject;
    m_overlaps.push_back(std::move(o));
}

void PhysicsWorld::OnEnd(b2Fixture& fa, b2Fixture& fb)
{
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    for (Overlap& o : m_overlaps) {
        if (!o.Is(a, b) || (o.state != Overlap::State::Begun && o.state != Overlap::State::Entered))
            continue;
        if (m_suspending) {
            o.suspendedFrom = o.state;
            o.state = Overlap::State::Suspended;
            ++m_maybeSuspended;
        } else {
            // An overlap that ends before its enter was told is never told at all.
            o.state = o.state == Overlap::State::Begun ? Overlap::State::Dead : Overlap::State::Ended;
        }
        return;
    }
}

void PhysicsWorld::EndSuspended(const Collider2D* c)
{
    if (m_maybeSuspended == 0)
        return;
    for (Overlap& o : m_overlaps)
        if (o.state == Overlap::State::Suspended && (!c || o.keyA == c || o.keyB == c))
            o.state = o.suspendedFrom == Overlap::State::Begun ? Overlap::State::Dead : Overlap::State::Ended;
    // Only the end of all of them leaves none for certain; else the count stays high.
    if (!c)
        m_maybeSuspended = 0;
}

// ---------------------------------------------------------------- reports

// While reports are delivered the overlap list never grows (contacts only
// begin inside a step), so indices stay valid. A handler may end overlaps (by
// switching a collider off): their exits wait until the reports under way are
// done, so that every component of a side hears enter before exit. Nothing is
// removed until the outermost delivery is over.
void PhysicsWorld::DeliverStepReports()
{
    ++m_delivering;
    const std::size_t n = m_overlaps.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (m_overlaps[i].state == Overlap::State::Begun) {
            m_overlaps[i].state = Overlap::State::Entered;
            Tell(Report::Enter, i);
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        if (m_overlaps[i].state == Overlap::State::Entered)
            Tell(Report::Stay, i);
    FlushExits();
    --m_delivering;
    if (m_delivering == 0)
        Compact();
}

void PhysicsWorld::DeliverExits()
{
    if (m_delivering > 0)
        return; // the delivery under way reports them
    ++m_delivering;
    FlushExits();
    --m_delivering;
    Compact();
}

void PhysicsWorld::FlushExits()
{
    // Exit handlers may end more overlaps, anywhere in the list.
    bool any = true;
    while (any) {
        any = false;
        for (std::size_t i = 0; i < m_overlaps.size(); ++i) {
            if (m_overlaps[i].state == Overlap::State::Ended) {
                any = true;
                m_overlaps[i].state = Overlap::State::Dead;
                Tell(Report::Exit, i);
            }
        }
    }
}

void PhysicsWorld::Tell(Report r, std::size_t i)
{
    // A copy of the references: the entry's state may change under the handlers.
    const Overlap o = m_overlaps[i];
    if (r == Report::Exit) {
        // Only to the sides that were told of the enter.
        if (o.toldA)
            Notify(r, o.a, o.bodyA, o.b);
        if (o.toldB)
            Notify(r, o.b, o.bodyB, o.a);
        return;
    }
    // A side hears the whole report even if a handler ends the overlap on the
    // way (its exit follows); the other side is then not told at all.
    const auto entered = [this, i] { return m_overlaps[i].state == Overlap::State::Entered; };
    if (r == Report::Enter)
        m_overlaps[i].toldA = true;
    if (m_overlaps[i].toldA && entered())
        Notify(r, o.a, o.bodyA, o.b);
    if (r == Report::Enter && entered())
        m_overlaps[i].toldB = true;
    if (m_overlaps[i].toldB && entered())
        Notify(r, o.b, o.bodyB, o.a);
}

void PhysicsWorld::Notify(Report r, const Ref<Collider2D>& self, const Ref<GameObject>& bodyObject,
                          const Ref<Collider2D>& other)
{
    Collider2D* s = self.Get();
    if (!s)
        return;
    GameObject& own = s->gameObject();
    NotifyObject(r, own, other);
    if (GameObject* b = bodyObject.Get(); b && b != &own)
        NotifyObject(r, *b, other);
}

void PhysicsWorld::NotifyObject(Report r, GameObject& go, const Ref<Collider2D>& other)
{
    const Ref<GameObject> alive(&go);
    // By index: a handler may add components to the object.
    for (std::size_t i = 0; alive && i < go.components().size(); ++i) {
        Collider2D* o = other.Get();
        if (!o)
            return;
        Component* c = go.components()[i].get();
        if (!c->enabled() || c->IsPendingDestroy() || !go.activeInHierarchy())
            continue;
        switch (r) {
        case Report::Enter:
            c->OnTriggerEnter2D(*o);
            break;
        case Report::Stay:
            c->OnTriggerStay2D(*o);
            break;
        case Report::Exit:
            c->OnTriggerExit2D(*o);
            break;
        }
    }
}

void PhysicsWorld::Compact()
{
    std::erase_if(m_overlaps, [](const Overlap& o) { return o.state == Overlap::State::Dead; });
}

} // namespace engine
