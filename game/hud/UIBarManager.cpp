/*
 * Shows two fighters' HP and MP on widgets that Awake finds by their paths under this object.
 * UpdateHeroBar and UpdateAIBar each pass their own group to the common Show, which skips a widget
 * that was not found. The hero side also remembers its fighter for HeroData.
 */
#include "game/hud/UIBarManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/ActorDataBase.h"
#include "game/flow/GameSetting.h"

#include <string>

namespace {

constexpr float kFillTime = 0.5f;

// Null both when the path leads nowhere and when the object there has no such component.
template <class T>
T* Child(const engine::Transform& root, const char* path)
{
    const engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

// A fighter with no maximum is no fighter; its bar stays empty.
float Ratio(int value, int maximum)
{
    // Cast before dividing, since 30 / 120 in integers would be 0 instead of 0.25.
    return maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
}

std::string Label(int value, int maximum) { return std::to_string(value) + "/" + std::to_string(maximum); }

} // namespace

void UIBarManager::Awake()
{
    share = this;
    const engine::Transform& t = transform();
    hero_hp_bar = Child<engine::Image>(t, "HeroBarManager/hp_bar");
    hero_mp_bar = Child<engine::Image>(t, "HeroBarManager/mp_bar");
    hero_hp_text = Child<engine::Text>(t, "HeroBarManager/hp_text");
    hero_mp_text = Child<engine::Text>(t, "HeroBarManager/mp_text");
    AI_hp_bar = Child<engine::Image>(t, "AIBarManager/hp_bar");
    AI_mp_bar = Child<engine::Image>(t, "AIBarManager/mp_bar");
    AI_hp_text = Child<engine::Text>(t, "AIBarManager/hp_text");
    AI_mp_text = Child<engine::Text>(t, "AIBarManager/mp_text");
    AIIcon = Child<engine::Image>(t, "AIBarManager/icon");
}

void UIBarManager::UpdateHeroBar(ActorDataBase& actorData)
{
    heroData = &actorData;
    Show(actorData, hero_hp_bar.Get(), hero_mp_bar.Get(), hero_hp_text.Get(), hero_mp_text.Get());
}

void UIBarManager::UpdateAIBar(ActorDataBase& actorData)
{
    Show(actorData, AI_hp_bar.Get(), AI_mp_bar.Get(), AI_hp_text.Get(), AI_mp_text.Get());
    // The portrait is set again with each update, and only in single play; in other modes the icon
    // keeps its sprite.
    if (GameSetting::gameMode == GameMode::SINGLEPLAYER)
        if (engine::Image* icon = AIIcon.Get())
            icon->sprite = GetSprite(actorData.ID());
}

std::shared_ptr<engine::Sprite> UIBarManager::GetSprite(int id) const
{
    // Id 2001 gives index 0 and 2006 gives 5. The range is checked while the index is still
    // signed, because 2000 gives -1, which would turn into a huge number as size_t.
    const int i = id - 2001;
    if (i < 0 || i >= static_cast<int>(iconSprites.size()))
        return nullptr;
    return iconSprites[static_cast<std::size_t>(i)];
}

// The labels change at once while the fills are still easing, so for kFillTime the two may differ.
void UIBarManager::Show(const ActorDataBase& data, engine::Image* hpBar, engine::Image* mpBar,
                        engine::Text* hpText, engine::Text* mpText)
{
    if (hpBar)
        engine::Tweens::Fill(*hpBar, Ratio(data.GetHP(), data.GetStartHP()), kFillTime);
    if (mpBar)
        engine::Tweens::Fill(*mpBar, Ratio(data.GetMP(), data.GetStartMP()), kFillTime);
    if (hpText)
        hpText->SetText(Label(data.GetHP(), data.GetStartHP()));
    if (mpText)
        mpText->SetText(Label(data.GetMP(), data.GetStartMP()));
}
