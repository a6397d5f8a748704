#pragma once
// A fresh engine with a physics world, one physics step a frame, and a
// listener that records the trigger reports its object hears.

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace physicstest {

using namespace engine;

// Frames of exactly one physics step.
constexpr float kStep = 0.02f;

class TriggerLog : public Component
{
public:
    struct Entry
    {
        char kind; // 'E'nter, 'S'tay, 'X' exit
        std::string other;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;

    void OnTriggerEnter2D(Collider2D& other) override { entries.push_back({'E', other.gameObject().name()}); }
    void OnTriggerStay2D(Collider2D& other) override { entries.push_back({'S', other.gameObject().name()}); }
    void OnTriggerExit2D(Collider2D& other) override { entries.push_back({'X', other.gameObject().name()}); }

    int Count(char kind, const std::string& other = {}) const
    {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.kind == kind && (other.empty() || e.other == other);
        }));
    }
    std::string Kinds() const
    {
        std::string s;
        for (const Entry& e : entries)
            s += e.kind;
        return s;
    }
};

class PhysicsTest : public sftest::EngineTest
{
protected:
    PhysicsTest() : world(engine().AddSystem<PhysicsWorld>()) {}

    void Steps(int n) { Frames(n, kStep); }

    // A trigger box with a listener, on an object of its own (or under `parent`).
    static GameObject* Volume(const std::string& name, glm::vec2 pos, glm::vec2 size = {1, 1},
                              Transform* parent = nullptr)
    {
        GameObject* go = GameObject::New(name, parent);
        go->transform().SetLocalPosition(glm::vec3(pos, 0.0f));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        go->AddComponent<TriggerLog>();
        return go;
    }

    // A fighter as the game builds one: a dynamic body with gravity scale 0 on
    // the root, a trigger body collider on the child "<name>.body", listeners on both.
    static GameObject* Fighter(const std::string& name, glm::vec2 pos, const std::string& tag = "AI")
    {
        GameObject* root = GameObject::New(name);
        root->transform().SetLocalPosition(glm::vec3(pos, 0.0f));
        root->transform().SetLocalScale({1, 1, 0});
        root->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        root->AddComponent<TriggerLog>();
        GameObject* body = Volume(name + ".body", {0, 0.9f}, {0.6f, 1.8f}, &root->transform());
        body->SetTag(tag);
        return root;
    }

    static TriggerLog& Log(GameObject* go) { return *go->GetComponent<TriggerLog>(); }
    static Collider2D& Col(GameObject* go) { return *go->GetComponent<Collider2D>(); }
    static void MoveTo(GameObject* go, glm::vec2 p) { go->transform().SetPosition(glm::vec3(p, 0.0f)); }

    PhysicsWorld& world;
};

} // namespace physicstest
