/*
 * Loads the hero's numbers from XML and routes them to the HUD. Awake fills the statistics so that
 * they are in place when Start first draws the bar. A record is parsed completely into locals and
 * copied to the members only if every value was good. Healing and bar placement then depend on
 * game mode and on which device is running.
 */
#include "game/hero/ACTHeroData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkManager.h"
#include "game/actors/Actor.h"
#include "game/data/ParseNumber.h"
#include "game/data/XMLManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIBarManager.h"
#include "game/hud/UITipsManager.h"

#include <optional>
#include <string>
#include <vector>

void ACTHeroData::Awake()
{
    ActorDataBase::Awake();
    LoadDataFromXML();
}

void ACTHeroData::Start()
{
    ActorDataBase::Start();
    UpdateBar();
}

void ACTHeroData::LoadDataFromXML()
{
    const auto records = XMLManager::GetXmlNodeList("HeroInfo", "/Infos/Info");
    if (!records)
        return;
    for (const engine::XmlNode& record : *records) {
        std::string bad;
        const auto integer = [&](const char* key) {
            // A failed value yields 0 so parsing can go on, while bad keeps the first failing key
            // for the message. If mp is missing and atk is not a number, the error names mp.
            const auto v = ParseNumber<int>(record.Attribute(key));
            if (!v && bad.empty())
                bad = key;
            return v.value_or(0);
        };
        const auto number = [&](const char* key) {
            const auto v = ParseNumber<float>(record.Attribute(key));
            if (!v && bad.empty())
                bad = key;
            return v.value_or(0.0f);
        };
        const int newHp = integer("hp");
        const int newMp = integer("mp");
        const int newAtk = integer("atk");
        // Braced lists are evaluated from left to right, so the entries stay in skill order, skill
        // 1 first.
        std::vector<int> newSkillAtk{integer("skill1Atk"), integer("skill2Atk"), integer("skill3Atk")};
        const float newDis = number("dis_atk");
        const float newDisY = number("dis_y_atk");
        std::vector<int> newCost{integer("skill1CostMP"), integer("skill2CostMP"), integer("skill3CostMP")};
        std::vector<int> newCT{integer("skill1CT"), integer("skill2CT"), integer("skill3CT")};
        if (!bad.empty()) {
            engine::Debug::LogError("HeroInfo: the hero's \"" + bad + "\" is missing or not a number (\"" +
                                    record.Attribute(bad) + "\").");
            return;
        }
        // Past the check nothing can fail, so the record is taken as a whole. A later record
        // overwrites an earlier one.
        hp = newHp;
        mp = newMp;
        atk = newAtk;
        skillAtk = std::move(newSkillAtk);
        dis_atk = newDis;
        dis_y_atk = newDisY;
        skillCostMP = std::move(newCost);
        skillCT = std::move(newCT);
    }
    // The full values are taken after the loop, from whichever record was applied last.
    startHP = hp;
    startMP = mp;
}

void ACTHeroData::AddHP(int val)
{
    // In versus play both devices see a pickup; the host alone asks for the
    // healing, which reaches both, so one pickup heals once.
    const bool versus = GameSetting::gameMode == GameMode::MULTIPLAYER;
    if (!versus || isServer())
        ActorDataBase::AddHP(val);
    // Outside the host test, so a client shows the tip although it does not heal by itself. The
    // tip shows val as it was passed in.
    if (UITipsManager* tips = UITipsManager::share.Get())
        if (m_Actor)
            tips->AddTips("heroAddHP", UITipsManager::Amount('+', val), m_Actor->transform());
}

void ACTHeroData::UpdateBar()
{
    UIBarManager* bars = UIBarManager::share.Get();
    if (!bars)
        return;
    // The host's player on the left group on both devices.
    bool left = true;
    if (GameSetting::gameMode == GameMode::MULTIPLAYER) {
        const engine::NetworkManager* net = engine::NetworkManager::Get();
        const bool host = net && net->isServerActive();
        // On the host its own hero gives true == true, left, and the other gives true == false,
        // right. On the client its own gives false == true, right, and the host's gives false ==
        // false, left. So both screens agree.
        left = host == isLocalPlayer();
    }
    if (left)
        bars->UpdateHeroBar(*this);
    else
        bars->UpdateAIBar(*this);
}
