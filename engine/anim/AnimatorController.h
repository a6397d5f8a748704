#pragma once
// An animation controller: parameters, states, transitions and the clips the
// states play. It is read-only data, shared by every Animator that runs it;
// each Animator keeps its own parameter values and current state.
//
// Controllers are written as text (content/anim/FORMAT.md describes the
// format). Content registers each file as a text resource, "Anim/Hero" for
// content/anim/Hero.anim; Load parses it on first use and keeps the result.
//
//   auto c = engine::AnimatorController::Load("Anim/Hero");  // null on error, logged
//   animator->SetController(c);                               // or SetController("Anim/Hero")

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType
{
    Bool,
    Int,
    Float,
    Trigger,
};

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // The starting value: bools and triggers use intValue (0 or 1).
    int intValue = 0;
    float floatValue = 0;
};

enum class ConditionOp
{
    TriggerSet, // a trigger parameter is set
    Equal,      // bool or int
    NotEqual,   // bool or int
    Greater,    // int or float
    Less,       // int or float
};

struct AnimatorCondition
{
    int parameter = -1;
    ConditionOp op = ConditionOp::TriggerSet;
    int intValue = 0; // bools: 0 or 1
    float floatValue = 0;
};

struct AnimatorTransition
{
    static constexpr int kAnyState = -1;

    int from = kAnyState;
    int to = -1;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 0;      // normalised time of the source state
    bool canReenter = false; // from any state: may restart the state it is in
    int line = 0;            // where it is written, for messages
};

struct AnimatorState
{
    std::string name;
    std::string tag;
    int clip = -1;
    float speed = 1;
    bool loop = false;
    std::vector<int> transitions; // indices into transitions(), in file order
};

// A property of an object that some clip of the controller drives.
struct AnimationTarget
{
    std::string path;
    AnimatedProperty property = AnimatedProperty::Forwarded;
    std::string propertyName;
};

class AnimatorController
{
public:
    // Parses controller text. `source` names it in messages ("Anim/Hero" or a
    // file path). On failure returns null and sets `error` to
    // "source:line: what is wrong".
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string_view source,
                                                           std::string* error = nullptr);

    // The controller of the text resource at `resourcePath`, parsed on first
    // use and kept in the resource registry. Null, with an error logged, when
    // there is no such resource or it does not parse.
    static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);

    // Parses every text resource under a folder ("Anim"), logging each failure;
    // returns how many failed. Content calls it at start-up.
    static int LoadAll(std::string_view folder);

    const std::string& name() const { return m_name; }
    const std::string& source() const { return m_source; }
    const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimationClip>& clips() const { return m_clips; }
    const std::vector<AnimatorState>& states() const { return m_states; }
    const std::vector<AnimatorTransition>& transitions() const { return m_transitions; }
    const std::vector<int>& anyStateTransitions() const { return m_anyState; }
    int defaultState() const { return m_defaultState; }
    const std::vector<AnimationTarget>& targets() const { return m_targets; }

    // -1 when there is none by that name.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    int FindClip(std::string_view name) const;

    // Whether the clip has a curve on the target.
    bool ClipDrives(int clip, int target) const
    {
        return m_drives[static_cast<std::size_t>(clip) * m_targets.size() + static_cast<std::size_t>(target)];
    }

private:
    friend class ControllerParser;
    // Gathers the curves' targets and indexes the transitions by state.
    void Finish();

    std::string m_name;
    std::string m_source;
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimationClip> m_clips;
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_transitions;
    std::vector<int> m_anyState;
    int m_defaultState = 0;
    std::vector<AnimationTarget> m_targets;
    std::vector<bool> m_drives; // clips x targets
};

} // namespace engine
