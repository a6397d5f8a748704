#pragma once
// One line of the result window (time left, HP left, best combo, coins won):
// SetData writes the value, marks whether the line's goal was met (a line with
// a goal has a "mark" child: a tick for met, a cross for missed) and plays the
// line's own show animation. The grade counts the marks, so a player sees
// what to improve; HideMark takes the mark away (a lost fight has no grade).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

#include <memory>

namespace engine {
class GameObject;
class Image;
class Text;
class TweenComponent;
struct Sprite;
} // namespace engine

class UIResultItem : public engine::Component
{
public:
    engine::Ref<engine::GameObject> fire;       // a marker set in the scene
    engine::Ref<engine::Text> value;            // child "value"
    engine::Ref<engine::TweenComponent> mTween; // on this object
    engine::Ref<engine::Image> mark;            // child "mark", on lines with a goal
    std::shared_ptr<engine::Sprite> metSprite;
    std::shared_ptr<engine::Sprite> missedSprite;

    void SetData(const std::string& val, bool isPass);
    void HideMark();

protected:
    void Awake() override;
};
