#include "game/hud/UITipsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stage/MainCamera.h"

#include <algorithm>

void UITipsManager::Awake()
{
    share = this;
    tips = engine::Resources::LoadAll<engine::Template>("Effect/Tips");
    for (const auto& t : tips) {
        // The names must be unique: a second one of a name is not taken.
        if (!tipList.emplace(t->name(), t).second)
            engine::Debug::LogError("Two tips are named " + t->name() + ".");
    }
}

void UITipsManager::AddTips(const std::string& tipName, const std::string& val,
                            const engine::Transform& target)
{
    const auto it = tipList.find(tipName);
    if (it == tipList.end()) {
        engine::Debug::LogError("There is no tip " + tipName + ".");
        return;
    }
    const glm::vec3 p = MainCamera::WorldToUIPoint(target);
    engine::GameObject* tip = engine::Instantiate(*it->second);
    if (!tip)
        return;
    // With no parent yet, its local position is the canvas point.
    tip->transform().SetLocalPosition(p);
    // The root's text, and any layered under it (a tip's outlined face).
    tip->GetComponentsInChildren<engine::Text>(m_texts, true);
    for (engine::Text* text : m_texts)
        text->SetText(val);
    m_texts.clear();
    tip->transform().SetParent(&transform(), true);
    tip->transform().SetLocalScale({1.0f, 1.0f, 0.0f});
    KeepInPlayArea(*tip);
}

void UITipsManager::KeepInPlayArea(engine::GameObject& tip) const
{
    const engine::RectTransform* rect = tip.GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    float rise = 0.0f;
    for (const auto& c : tip.components())
        if (const auto* t = engine::ComponentCast<engine::TweenComponent>(c.get()))
            if (!t->IsPendingDestroy() && t->kind == engine::TweenComponent::Kind::LocalMoveY && t->relative)
                rise = std::max(rise, t->endFloat);
    const auto corners = rect->GetWorldCorners(); // lower-left, lower-right, upper-right, upper-left
    // The screen's right edge, on the canvas: the canvas is as wide as the screen's shape.
    const engine::Canvas* canvas = engine::Canvas::Of(*rect);
    const float right = canvas ? canvas->size().x : engine::kCanvasWidth;
    glm::vec2 move{0.0f, std::min(0.0f, playTop - (corners[2].y + rise))};
    if (corners[0].x < 0.0f)
        move.x = -corners[0].x;
    else if (corners[2].x > right)
        move.x = right - corners[2].x;
    if (move != glm::vec2(0.0f))
        tip.transform().SetPosition(tip.transform().position() + glm::vec3(move, 0.0f));
}

std::string UITipsManager::Amount(char sign, int val)
{
    std::string text(1, sign);
    text += std::to_string(val);
    return text;
}
