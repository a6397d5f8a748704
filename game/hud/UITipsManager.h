#pragma once
// Floating texts over fighters ("-35" when one loses hit points, "+100" when
// one heals). Each kind is a template under "Effect/Tips", chosen by its name
// ("heroCostHP", "heroAddHP", "enemyCostHP", "enemyAddHP"); the template
// carries its own colour and motion and removes itself. Any fighter's
// statistics may call AddTips.
//
// A tip stays in the play area: placed over its fighter, it is moved down as
// far as it must be for the top of its text, risen by its template's upward
// move (a relative LocalMoveY tween), to stay under playTop (the HUD's lower
// edge), and sideways to stay on the canvas.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Template;
class Text;
class Transform;
} // namespace engine

class UITipsManager : public engine::Component
{
public:
    static inline engine::Ref<UITipsManager> share; // set when created

    std::vector<std::shared_ptr<engine::Template>> tips;              // everything under "Effect/Tips"
    std::map<std::string, std::shared_ptr<engine::Template>> tipList; // the same by name
    float playTop = 720.0f; // canvas y that tips stay under (the fight scene's HUD sets it)

    // A tip of kind tipName showing val over target.
    void AddTips(const std::string& tipName, const std::string& val, const engine::Transform& target);
    // A tip's text: the sign, then the amount ("-35", "+100").
    static std::string Amount(char sign, int val);

protected:
    void Awake() override;

private:
    void KeepInPlayArea(engine::GameObject& tip) const;

    std::vector<engine::Text*> m_texts; // a tip's texts, kept for its memory
};
