#include "game/actors/ACTDummyData.h"

#include "engine/core/Log.h"
#include "game/actors/Actor.h"
#include "game/data/ParseNumber.h"
#include "game/data/XMLManager.h"
#include "game/hud/UIBarManager.h"

#include <optional>
#include <string>

void ACTDummyData::Awake()
{
    ActorDataBase::Awake();
    if (ID() >= 2001 && ID() <= 4999)
        LoadRewardFromXML();
}

void ACTDummyData::Start()
{
    ActorDataBase::Start();
    UpdateBar();
}

void ACTDummyData::UpdateBar()
{
    UIBarManager* bars = UIBarManager::share.Get();
    if (!bars)
        return;
    if (ID() >= 2001 && ID() <= 4999)
        bars->UpdateAIBar(*this);
    else
        bars->UpdateHeroBar(*this);
}

void ACTDummyData::LoadRewardFromXML()
{
    const auto records = XMLManager::GetXmlNodeListFromCache("AIInfo", "/Infos/Info");
    if (!records)
        return;
    const std::string id = std::to_string(ID());
    for (const auto& record : *records) {
        // The loop runs on after a match: of two good records with this id, the later one wins.
        if (record.Attribute("id") != id)
            continue;
        const auto first = ParseInt(record.Attribute("firstAddCoin"));
        const auto later = ParseInt(record.Attribute("NoFirstAddCoin"));
        // Both numbers are checked before any field is written, so an unreadable one leaves all
        // three fields as they were.
        if (!first || !later) {
            engine::Debug::LogError("AIInfo: the reward of " + id + " is not a number.");
            return;
        }
        isAIFirstLose = record.Attribute("firstLose") == "1";
        firstAddCoin = *first;
        noFirstAddCoin = *later;
    }
}
