#pragma once
// The two fighters' bars: the left group ("HeroBarManager") and the right
// group ("AIBarManager"), each an HP and an MP fill with "current/maximum"
// labels; in single play the right group also shows the boss's portrait.
// Fighters' statistics push their values here whenever they change: the hero
// side (the host's player in versus play) to the left, the boss (the client's
// player) to the right. The fills ease to their new values over 0.5 s.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Text;
struct Sprite;
} // namespace engine
class ActorDataBase;

class UIBarManager : public engine::Component
{
public:
    static inline engine::Ref<UIBarManager> share; // set when created

    engine::Ref<engine::Image> hero_hp_bar;
    engine::Ref<engine::Image> hero_mp_bar;
    engine::Ref<engine::Text> hero_hp_text;
    engine::Ref<engine::Text> hero_mp_text;
    engine::Ref<engine::Image> AI_hp_bar;
    engine::Ref<engine::Image> AI_mp_bar;
    engine::Ref<engine::Text> AI_hp_text;
    engine::Ref<engine::Text> AI_mp_text;
    engine::Ref<engine::Image> AIIcon;
    std::vector<std::shared_ptr<engine::Sprite>> iconSprites; // boss portraits, index = id - 2001

    // The fighter last shown on the left group.
    ActorDataBase* HeroData() const { return heroData.Get(); }

    void UpdateHeroBar(ActorDataBase& actorData);
    void UpdateAIBar(ActorDataBase& actorData);
    // The portrait of boss `id` (2001..2006); null outside the table.
    std::shared_ptr<engine::Sprite> GetSprite(int id) const;

protected:
    void Awake() override;

private:
    static void Show(const ActorDataBase& data, engine::Image* hpBar, engine::Image* mpBar,
                     engine::Text* hpText, engine::Text* mpText);

    engine::Ref<ActorDataBase> heroData;
};
