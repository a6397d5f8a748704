#include "game/hud/UITipsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stage/MainCamera.h"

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
    if (engine::Text* text = tip->GetComponent<engine::Text>()) {
        // With no parent yet, its local position is the canvas point.
        text->transform().SetLocalPosition(p);
        text->SetText(val);
    }
    tip->transform().SetParent(&transform(), true);
    tip->transform().SetLocalScale({1.0f, 1.0f, 0.0f});
}

std::string UITipsManager::Amount(char sign, int val)
{
    std::string text(1, sign);
    text += std::to_string(val);
    return text;
}
