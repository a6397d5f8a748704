/*
 * Plays one controller as a state machine stepped by Advance. Setters write into m_values and Play
 * leaves a request; Advance reads both to pick the state, moves m_time, writes the clip's curves
 * through m_bindings and sends its events. m_values and m_bindings run parallel to the
 * controller's parameters and targets, so an index belongs to one controller. Curves and events
 * call out to other components, which may swap the controller or disable the object, hence the
 * checks of m_generation and isActiveAndEnabled.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Clip seconds: frame times summed in floats land a hair off the exact time
// of an event; an event that close counts as reached.
constexpr double kEventSlack = 1e-5;
// Normalised time: the same for exit times.
constexpr float kExitSlack = 1e-5f;

const char* KindName(AnimatorParameterType t)
{
    switch (t) {
    case AnimatorParameterType::Bool:
        return "a bool";
    case AnimatorParameterType::Int:
        return "an int";
    case AnimatorParameterType::Float:
        return "a float";
    case AnimatorParameterType::Trigger:
        return "a trigger";
    }
    return "?";
}

const std::string& NoName()
{
    static const std::string empty;
    return empty;
}

} // namespace

// ---------------------------------------------------------------- controller

bool Animator::SetController(std::string_view resourcePath)
{
    // A failed load returns before anything is touched, so the controller already playing goes on.
    auto c = AnimatorController::Load(resourcePath);
    if (!c)
        return false;
    SetController(std::move(c));
    return true;
}

// Child properties are put back first, while m_bindings still matches the old targets; the next
// Bind then records true rest values and not a half-played pose. The state and a pending Play are
// indices into the old controller, so they are dropped. Playback speed and the list of reported
// problems carry over. Null is accepted and leaves the animator without a state.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    if (m_controller && m_bound)
        for (std::size_t i = 0; i < m_bindings.size(); ++i)
            PutBack(static_cast<int>(i));
    m_controller = std::move(controller);
    // Tells an Advance or FireEvents further up the call stack that its clip and indices are out
    // of date.
    ++m_generation;
    m_bindings.clear();
    m_bound = false;
    m_values.clear();
    m_pendingPlay = -1;
    m_state = -1;
    if (!m_controller)
        return;
    for (const AnimatorParameter& p : m_controller->parameters())
        m_values.push_back({p.intValue, p.floatValue, 0});
    Enter(m_controller->defaultState(), 0);
}

// ---------------------------------------------------------------- parameters

void Animator::ReportOnce(const std::string& key, const std::string& message) const
{
    if (std::find(m_reported.begin(), m_reported.end(), key) != m_reported.end())
        return;
    m_reported.push_back(key);
    Debug::LogError("Animator on '" + gameObject().name() + "'" +
                    (m_controller ? " (" + m_controller->source() + ")" : std::string()) + ": " + message);
}

// Turns a name into an index valid for both parameters() and m_values. At -1 the setters do
// nothing and the getters return false or 0. Only GetBool lets a trigger through, so SetBool on a
// trigger is reported and has no effect.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool allowTriggerAsBool) const
{
    if (!m_controller) {
        ReportOnce("no controller", "no animation controller to set or read '" + std::string(name) + "'");
        return -1;
    }
    const int i = m_controller->FindParameter(name);
    if (i < 0) {
        ReportOnce("param " + std::string(name), "no parameter '" + std::string(name) + "'");
        return -1;
    }
    const AnimatorParameterType actual = m_controller->parameters()[static_cast<std::size_t>(i)].type;
    if (actual != type && !(allowTriggerAsBool && actual == AnimatorParameterType::Trigger)) {
        ReportOnce("kind " + std::string(name), "parameter '" + std::string(name) + "' is " +
                                                    KindName(actual) + ", not " + KindName(type));
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (const int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
        m_values[static_cast<std::size_t>(i)].i = value ? 1 : 0;
}

void Animator::SetInteger(std::string_view name, int value)
{
    if (const int i = Parameter(name, AnimatorParameterType::Int); i >= 0)
        m_values[static_cast<std::size_t>(i)].i = value;
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (const int i = Parameter(name, AnimatorParameterType::Float); i >= 0)
        m_values[static_cast<std::size_t>(i)].f = value;
}

// Two calls before a transition uses the trigger leave i at 1, so it is used up once, while sets
// goes up by 2. ResetTrigger clears i and leaves sets alone.
void Animator::SetTrigger(std::string_view name)
{
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) {
        ParameterValue& v = m_values[static_cast<std::size_t>(i)];
        v.i = 1;
        ++v.sets;
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0)
        m_values[static_cast<std::size_t>(i)].i = 0;
}

// A trigger reads as a bool: whether it is set and not yet used.
bool Animator::GetBool(std::string_view name) const
{
    const int i = Parameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && m_values[static_cast<std::size_t>(i)].i != 0;
}

int Animator::GetInteger(std::string_view name) const
{
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? m_values[static_cast<std::size_t>(i)].i : 0;
}

float Animator::GetFloat(std::string_view name) const
{
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? m_values[static_cast<std::size_t>(i)].f : 0.0f;
}

const Animator::ParameterValue& Animator::parameterValue(int index) const
{
    assert(index >= 0 && static_cast<std::size_t>(index) < m_values.size() && "no parameter at that index");
    return m_values[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- state queries

const std::string& Animator::currentStateName() const
{
    return m_state >= 0 ? m_controller->states()[static_cast<std::size_t>(m_state)].name : NoName();
}

const std::string& Animator::currentStateTag() const
{
    return m_state >= 0 ? m_controller->states()[static_cast<std::size_t>(m_state)].tag : NoName();
}

const AnimationClip& Animator::CurrentClip() const
{
    const AnimatorState& s = m_controller->states()[static_cast<std::size_t>(m_state)];
    return m_controller->clips()[static_cast<std::size_t>(s.clip)];
}

float Animator::normalizedTime() const
{
    if (m_state < 0)
        return 0.0f;
    return static_cast<float>(m_time / CurrentClip().length);
}

float Animator::currentStateSpeed() const
{
    return m_state >= 0 ? m_controller->states()[static_cast<std::size_t>(m_state)].speed : 0.0f;
}

void Animator::SetSpeed(float speed)
{
    assert(speed >= 0 && "an animator does not play backwards");
    m_speed = std::max(speed, 0.0f);
}

// Only records the request, so a second Play before the next frame replaces it. A start time above
// 1 is kept: on a looping clip 1.25 begins a quarter into the second pass.
void Animator::Play(std::string_view stateName, float normalizedTime)
{
    if (!m_controller) {
        ReportOnce("no controller", "no animation controller to play '" + std::string(stateName) + "'");
        return;
    }
    const int s = m_controller->FindState(stateName);
    if (s < 0) {
        ReportOnce("state " + std::string(stateName), "no state '" + std::string(stateName) + "' to play");
        return;
    }
    m_pendingPlay = s;
    m_pendingTime = std::max(normalizedTime, 0.0f);
}

// ---------------------------------------------------------------- the frame

void Animator::OnEnable()
{
    // State, time and bindings are left alone on enable and disable, so an animator switched back
    // on resumes where it stopped.
    m_system = Engine::Current().GetSystem<AnimationSystem>();
    if (m_system)
        m_system->Add(*this);
}

void Animator::OnDisable()
{
    if (m_system)
        m_system->Remove(*this);
    m_system = nullptr;
}

void Animator::Advance(float dt)
{
    // Returning before anything is read lets a pending Play and set triggers wait out a pause.
    if (!m_controller || dt <= 0)
        return;
    // Binding waits for the first frame that plays, so children added after SetController can
    // still be found, and rest values are taken before the first curve writes.
    if (!m_bound)
        Bind();
    // A call made from here may swap the controller; the old one lives until we are done with it.
    const std::shared_ptr<const AnimatorController> keep = m_controller;
    const AnimatorController& c = *keep;

    if (m_pendingPlay >= 0) {
        const int s = m_pendingPlay;
        m_pendingPlay = -1;
        Enter(s, m_pendingTime);
    } else {
        const AnimatorTransition* taken = nullptr;
        for (const int t : c.anyStateTransitions())
            if (Holds(c.transitions()[static_cast<std::size_t>(t)])) {
                taken = &c.transitions()[static_cast<std::size_t>(t)];
                break;
            }
        if (!taken)
            for (const int t : c.states()[static_cast<std::size_t>(m_state)].transitions)
                if (Holds(c.transitions()[static_cast<std::size_t>(t)])) {
                    taken = &c.transitions()[static_cast<std::size_t>(t)];
                    break;
                }
        if (taken) {
            // Only the taken transition's triggers are cleared; others stay set until a later
            // transition uses them or ResetTrigger is called.
            for (const AnimatorCondition& cond : taken->conditions)
                if (cond.op == ConditionOp::TriggerSet)
                    m_values[static_cast<std::size_t>(cond.parameter)].i = 0;
            Enter(taken->to, 0);
        }
    }

    const AnimatorState& state = c.states()[static_cast<std::size_t>(m_state)];
    double from = 0;
    if (m_fresh) {
        // The first frame of a state shows its start and fires what lies there.
        m_fresh = false;
        // FireEvents skips whatever lies at or before from + kEventSlack, so going two slacks back
        // puts the start itself inside the window. Entered at 0, the lower bound is -0.00001 and
        // an event at 0 fires.
        from = m_time - 2 * kEventSlack;
    } else {
        from = m_time;
        m_time += static_cast<double>(dt) * state.speed * m_speed;
    }

    const AnimationClip& clip = CurrentClip();
    const double length = clip.length;
    // m_time keeps counting passes, so it is folded into the clip here: in a 2 second clip, 4.5
    // reads the curves at 0.5 when looping and at 2 when not.
    const float local = static_cast<float>(state.loop ? std::fmod(m_time, length) : std::min(m_time, length));
    // A curve can lead to SetController through a component. The remaining curves' target numbers
    // would then index the new controller's bindings, so the rest of the frame is dropped.
    const unsigned generation = m_generation;
    for (const AnimationCurve& curve : clip.curves) {
        Apply(curve.target, curve.Evaluate(local));
        if (generation != m_generation)
            return;
    }
    // Events passed on a frame whose curves switch the object off are not sent later, since m_time
    // has already moved beyond them.
    if (isActiveAndEnabled())
        FireEvents(from, m_time);
}

// All conditions must hold, so a transition with none depends on its exit time alone. An any-state
// transition into the state already playing is refused unless canReenter is set; otherwise a
// condition that stays true would restart the clip again and again.
bool Animator::Holds(const AnimatorTransition& t) const
{
    if (t.from == AnimatorTransition::kAnyState && t.to == m_state && !t.canReenter)
        return false;
    // normalizedTime() is not wrapped, so on a looping clip an exit time of 1.5 is met halfway
    // through the second pass.
    if (t.hasExitTime && normalizedTime() + kExitSlack < t.exitTime)
        return false;
    const auto& params = m_controller->parameters();
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = m_values[static_cast<std::size_t>(c.parameter)];
        const bool isFloat =
            params[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Float;
        bool holds = false;
        switch (c.op) {
        case ConditionOp::TriggerSet:
            holds = v.i != 0;
            break;
        case ConditionOp::Equal:
            holds = v.i == c.intValue;
            break;
        case ConditionOp::NotEqual:
            holds = v.i != c.intValue;
            break;
        case ConditionOp::Greater:
            holds = isFloat ? v.f > c.floatValue : v.i > c.intValue;
            break;
        case ConditionOp::Less:
            holds = isFloat ? v.f < c.floatValue : v.i < c.intValue;
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

void Animator::Enter(int state, float normalizedTime)
{
    m_state = state;
    const int clip = m_controller->states()[static_cast<std::size_t>(state)].clip;
    m_time =
        static_cast<double>(normalizedTime) * m_controller->clips()[static_cast<std::size_t>(clip)].length;
    m_fresh = true;
    // Children that the new clip animates are skipped, since its own curves overwrite them later
    // in the same frame. SetController enters with m_bound false, so nothing is put back on that
    // path.
    if (m_bound)
        for (std::size_t i = 0; i < m_bindings.size(); ++i)
            if (!m_controller->ClipDrives(clip, static_cast<int>(i)))
                PutBack(static_cast<int>(i));
}

// Sends the events that lie after `from` and up to `to`, both shifted by kEventSlack. Within a
// state one frame's `to` is the next frame's `from`, so the windows meet without a gap or an
// overlap.
void Animator::FireEvents(double from, double to)
{
    const AnimationClip& clip = CurrentClip();
    if (clip.events.empty() || to <= from)
        return;
    const double length = clip.length;
    const bool loop = m_controller->states()[static_cast<std::size_t>(m_state)].loop;
    // The passes the window touches (a long frame may span several).
    long first = 0, last = 0;
    if (loop) {
        // In a 1 second looping clip, a window from 0.95 to 2.05 gives passes 0 to 2: an event at
        // 0.5 is sent for 1.5 only, one at 0 for 1 and 2. The max drops pass -1, which the step
        // back on a state's first frame can give.
        first = std::max(0L, static_cast<long>(std::floor((from + kEventSlack) / length)));
        last = static_cast<long>(std::floor((to + kEventSlack) / length));
    }
    const unsigned generation = m_generation;
    for (long pass = first; pass <= last; ++pass) {
        for (const AnimationEvent& e : clip.events) {
            const double at = static_cast<double>(pass) * length + e.time;
            if (at <= from + kEventSlack || at > to + kEventSlack)
                continue;
            if (!gameObject().SendMessage(e.method, e.argument))
                ReportOnce("event " + e.method, "clip '" + clip.name + "' calls '" + e.method +
                                                    "', which no component of the object has");
            // The call may have switched this object off or changed its controller.
            if (!isActiveAndEnabled() || generation != m_generation)
                return;
        }
    }
}

// ---------------------------------------------------------------- curves

void Animator::Bind()
{
    // Looks up each target once and records its present value as the rest value. A missing child
    // keeps an empty slot, so the target numbers held by curves still fit m_bindings.
    const auto& targets = m_controller->targets();
    m_bindings.assign(targets.size(), Binding{});
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const AnimationTarget& t = targets[i];
        GameObject* go = nullptr;
        if (t.path == ".") {
            go = &gameObject();
        } else if (Transform* child = transform().Find(t.path)) {
            go = &child->gameObject();
        } else {
            Debug::LogWarning("Animator on '" + gameObject().name() + "' (" + m_controller->source() +
                              "): it has no child '" + t.path + "' to animate");
            continue;
        }
        Binding& b = m_bindings[i];
        b.object = go;
        b.found = true;
        b.isChild = go != &gameObject();
        const Transform& tr = go->transform();
        b.restEuler = tr.localEulerAngles();
        switch (t.property) {
        case AnimatedProperty::PositionX:
            b.rest = tr.localPosition().x;
            break;
        case AnimatedProperty::PositionY:
            b.rest = tr.localPosition().y;
            break;
        case AnimatedProperty::PositionZ:
            b.rest = tr.localPosition().z;
            break;
        case AnimatedProperty::RotationZ:
            b.rest = b.restEuler.z;
            break;
        case AnimatedProperty::ScaleX:
            b.rest = tr.localScale().x;
            break;
        case AnimatedProperty::ScaleY:
            b.rest = tr.localScale().y;
            break;
        case AnimatedProperty::Active:
            // 1 and 0 fall on either side of the 0.5 that Apply tests, so putting back restores
            // the flag.
            b.rest = go->activeSelf() ? 1.0f : 0.0f;
            break;
        case AnimatedProperty::Forwarded:
            break;
        }
    }
    m_bound = true;
}

void Animator::PutBack(int target)
{
    const Binding& b = m_bindings[static_cast<std::size_t>(target)];
    // Properties forwarded to components have no value to read back; the
    // object's own transform belongs to the game code that moves it.
    if (!b.found || !b.isChild ||
        m_controller->targets()[static_cast<std::size_t>(target)].property == AnimatedProperty::Forwarded)
        return;
    Apply(target, b.rest);
}

void Animator::Apply(int target, float value)
{
    Binding& b = m_bindings[static_cast<std::size_t>(target)];
    GameObject* go = b.object.Get();
    if (!go)
        return;
    Transform& tr = go->transform();
    const AnimationTarget& t = m_controller->targets()[static_cast<std::size_t>(target)];
    switch (t.property) {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
    case AnimatedProperty::PositionZ: {
        glm::vec3 p = tr.localPosition();
        // Relies on PositionX, PositionY and PositionZ being consecutive in the enum: PositionZ
        // minus PositionX is 2, which picks p.z.
        p[static_cast<int>(t.property) - static_cast<int>(AnimatedProperty::PositionX)] = value;
        tr.SetLocalPosition(p);
        break;
    }
    case AnimatedProperty::RotationZ:
        // The x and y angles come from Bind and not from the live rotation, so a change made to
        // them elsewhere is overwritten while this curve plays.
        tr.SetLocalEulerAngles({b.restEuler.x, b.restEuler.y, value});
        break;
    case AnimatedProperty::ScaleX: {
        glm::vec3 s = tr.localScale();
        s.x = value;
        tr.SetLocalScale(s);
        break;
    }
    case AnimatedProperty::ScaleY: {
        glm::vec3 s = tr.localScale();
        s.y = value;
        tr.SetLocalScale(s);
        break;
    }
    case AnimatedProperty::Active:
        go->SetActive(value >= 0.5f);
        break;
    case AnimatedProperty::Forwarded: {
        // Each component is offered the value: the call stands left of `|| taken`, so it is not
        // skipped once one has accepted.
        bool taken = false;
        const auto& components = go->components();
        // Index loop: a component may add another.
        for (std::size_t i = 0; i < components.size(); ++i)
            taken = components[i]->SetAnimatedProperty(t.propertyName, value) || taken;
        if (!taken && !b.warned) {
            b.warned = true;
            Debug::LogWarning("Animator on '" + gameObject().name() + "' (" + m_controller->source() +
                              "): no component of '" + go->name() + "' takes the property '" +
                              t.propertyName + "'");
        }
        break;
    }
    }
}

} // namespace engine
