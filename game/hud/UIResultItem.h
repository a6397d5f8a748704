#pragma once
// One line of the result window (time left, HP left, best combo, coins won):
// SetData writes the value and plays the line's own show animation. Whether
// the item passed is taken and not shown: the grade says it for all three.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class GameObject;
class Text;
class TweenComponent;
} // namespace engine

class UIResultItem : public engine::Component
{
public:
    engine::Ref<engine::GameObject> fire;       // a marker set in the scene
    engine::Ref<engine::Text> value;            // child "value"
    engine::Ref<engine::TweenComponent> mTween; // on this object

    void SetData(const std::string& val, bool isPass);

protected:
    void Awake() override;
};
