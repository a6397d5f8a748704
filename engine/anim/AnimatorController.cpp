/*
 * Turns controller text into shared, read-only controllers and answers lookups on them. Load asks
 * the resource registry first and parses the text resource only when nothing is found there; Parse
 * skips the registry and hands the text straight to ControllerParser. The parser fills the private
 * fields and calls Finish last, which derives the target list, the clip-by-target table and the
 * per-state transition lists, so ClipDrives and the transition lists mean something only after
 * that.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/ControllerParser.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

std::shared_ptr<const AnimatorController>
AnimatorController::Parse(std::string_view text, std::string_view source, std::string* error)
{
    return ControllerParser::Parse(text, source, error);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath)
{
    ResourceRegistry& registry = Resources::Registry();
    if (auto parsed = registry.Load<AnimatorController>(resourcePath))
        return parsed;
    const auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Debug::LogError("No animation controller at '" + std::string(resourcePath) + "'");
        return nullptr;
    }
    std::string error;
    auto parsed = ControllerParser::Parse(text->text, resourcePath, &error);
    if (!parsed) {
        Debug::LogError("Animation controller not loaded: " + error);
        return nullptr;
    }
    // Only a successful parse is registered, so a path that failed is read and parsed again on the
    // next Load.
    registry.Register<AnimatorController>(std::string(resourcePath), parsed);
    return parsed;
}

int AnimatorController::LoadAll(std::string_view folder)
{
    std::string prefix(folder);
    // The slash keeps a folder from matching longer names: "Anim" becomes "Anim/", which accepts
    // "Anim/Hero" but not "Animals/Cat". An empty folder matches every path.
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    int failures = 0;
    for (const std::string& path : Resources::Registry().Paths<TextAsset>())
        if (path.compare(0, prefix.size(), prefix) == 0 && !Load(path))
            ++failures;
    return failures;
}

// The parser rejects duplicate names, so the first match is the only one; the same holds for
// FindState and FindClip.
int AnimatorController::FindParameter(std::string_view name) const
{
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const
{
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(std::string_view name) const
{
    for (std::size_t i = 0; i < m_clips.size(); ++i)
        if (m_clips[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void AnimatorController::Finish()
{
    m_targets.clear();
    for (AnimationClip& clip : m_clips) {
        for (AnimationCurve& curve : clip.curves) {
            curve.target = -1;
            for (std::size_t i = 0; i < m_targets.size(); ++i) {
                const AnimationTarget& t = m_targets[i];
                if (t.path == curve.path && t.property == curve.property &&
                    t.propertyName == curve.propertyName) {
                    curve.target = static_cast<int>(i);
                    break;
                }
            }
            if (curve.target < 0) {
                curve.target = static_cast<int>(m_targets.size());
                m_targets.push_back({curve.path, curve.property, curve.propertyName});
            }
        }
    }
    // One row per clip, one column per target: with 3 targets, clip 1 and target 2 use flag 1 * 3
    // + 2 = 5. The target count is final only after the loop above.
    m_drives.assign(m_clips.size() * m_targets.size(), false);
    for (std::size_t c = 0; c < m_clips.size(); ++c)
        for (const AnimationCurve& curve : m_clips[c].curves)
            m_drives[c * m_targets.size() + static_cast<std::size_t>(curve.target)] = true;

    m_anyState.clear();
    for (AnimatorState& s : m_states)
        s.transitions.clear();
    for (std::size_t i = 0; i < m_transitions.size(); ++i) {
        // The parser has already resolved names, so this is either kAnyState or a valid state
        // index.
        const int from = m_transitions[i].from;
        if (from == AnimatorTransition::kAnyState)
            m_anyState.push_back(static_cast<int>(i));
        else
            m_states[static_cast<std::size_t>(from)].transitions.push_back(static_cast<int>(i));
    }
}

} // namespace engine
