#pragma once
// Runs an animation controller on its object: keeps the parameter values and
// the current state, and each frame (in the animation system's turn, after
// timed sequences) evaluates transitions, moves the clip time, applies the
// clip's curves and fires its events.
//
//   auto* a = go->AddComponent<engine::Animator>();
//   a->SetController("Anim/Hero");   // a text resource, parsed once
//   a->SetInteger("atk", 2);         // the state changes at the next evaluation
//   if (a->IsName("atk3") && a->normalizedTime() >= 0.8f) ...
//
// Setting a parameter never changes the state by itself: a read right after
// a Set shows the state that was showing. The order of one frame is:
//   1. test the transitions (any-state ones first, then the current state's
//      own, in file order; not on the frame a Play takes effect); the first
//      that holds is taken: its triggers are used up and its target state is
//      entered at time 0, and this frame shows that time (the clip time does
//      not move on the frame a state is entered);
//   2. otherwise the clip time moves on by the frame's scaled time x the
//      state's speed x speed();
//   3. the current clip's curves are applied at its time;
//   4. the events the time passed over (this frame's part of the clip, ends
//      included) are called through GameObject::SendMessage, in time order.
// At most one transition is taken a frame. A frame of no game time (time
// scale 0) does nothing at all. Entering a state puts every child property
// that some clip drives but the new clip does not back to the value it had
// when the Animator first ran, so a hit volume switched on by an attack that
// is cut short goes off again.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem;

class Animator final : public Component
{
public:
    Animator() = default;

    // The controller, by text resource path (logs and returns false when it
    // cannot be loaded) or parsed. Parameters start at their defaults and the
    // default state is entered at time 0.
    bool SetController(std::string_view resourcePath);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return m_controller.get(); }

    // Parameters. An unknown name or the wrong kind is logged (once per name) and ignored.
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // A parameter by its index in controller()->parameters(), for code that
    // copies them all (the animation-state sync, NetworkAnimator): bools and
    // triggers hold 0 or 1 in i, ints their value in i, floats theirs in f.
    // `sets` counts a trigger's SetTrigger calls since the controller was
    // given, so that a reader looking once a frame still sees a trigger that
    // was set and used up by a transition in between.
    struct ParameterValue
    {
        int i = 0;
        float f = 0;
        std::uint32_t sets = 0;
    };
    const ParameterValue& parameterValue(int index) const;

    // The current state; empty names without a controller.
    const std::string& currentStateName() const;
    const std::string& currentStateTag() const;
    bool IsName(std::string_view name) const { return m_controller && currentStateName() == name; }
    bool IsTag(std::string_view tag) const { return m_controller && currentStateTag() == tag; }
    // Clip time / clip length: the integer part counts completed passes. A
    // clip that does not loop holds its last pose past 1 while this keeps growing.
    float normalizedTime() const;
    float currentStateSpeed() const;

    // Playback rate of the whole controller: 1 by default, 0 holds it.
    float speed() const { return m_speed; }
    void SetSpeed(float speed);

    // Enters a state at the next evaluation, whatever the transitions say
    // (used to copy another device's state). Unknown names are logged.
    void Play(std::string_view stateName, float normalizedTime = 0);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Binding
    {
        Ref<GameObject> object;
        bool found = false;
        bool isChild = false;   // the animated object's own transform is never put back
        float rest = 0;         // the value when first bound
        glm::vec3 restEuler{0}; // rotations keep the other two angles
        bool warned = false;
    };

    // One frame of `dt` scaled seconds; called by the animation system.
    void Advance(float dt);
    void Bind();
    void Enter(int state, float normalizedTime);
    bool Holds(const AnimatorTransition& t) const;
    void Apply(int target, float value);
    void PutBack(int target);
    void FireEvents(double from, double to);
    const AnimationClip& CurrentClip() const;

    // Index of the parameter for a Set/Get, or -1 after logging why not.
    int Parameter(std::string_view name, AnimatorParameterType type, bool allowTriggerAsBool = false) const;
    void ReportOnce(const std::string& key, const std::string& message) const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<ParameterValue> m_values;
    std::vector<Binding> m_bindings;
    bool m_bound = false;
    int m_state = -1;
    double m_time = 0;   // seconds into the clip since the state was entered, passes included
    bool m_fresh = true; // entered and not shown yet
    int m_pendingPlay = -1;
    float m_pendingTime = 0;
    float m_speed = 1;
    unsigned m_generation = 0; // changes with the controller, so events in flight stop
    AnimationSystem* m_system = nullptr;
    mutable std::vector<std::string> m_reported;
};

} // namespace engine
