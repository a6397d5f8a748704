/*
 * Fills a boss's statistics from its AIInfo record and reports changes to the HUD. Awake runs the
 * load and Start draws the bar, so the bar sees loaded values. The load gathers a whole Record
 * first and copies it into the fields only at the end, so a failure leaves them as they were.
 */
#include "game/ai/ACTAIData.h"

#include "engine/core/Log.h"
#include "game/actors/Actor.h"
#include "game/data/ParseNumber.h"
#include "game/data/XMLManager.h"
#include "game/hud/UIBarManager.h"
#include "game/hud/UITipsManager.h"

#include <optional>
#include <string>

namespace {

// One boss record, read whole before anything is stored.
struct Record
{
    int atk = 0, hp = 0, mp = 0, skillAtk = 0, skillCostMP = 0, skillCT = 0;
    float disAtk = 0, disYAtk = 0;
    bool firstLose = false;
    int firstAddCoin = 0, noFirstAddCoin = 0;
};

// The first attribute that is missing or does not parse, or none.
std::optional<std::string> Read(const engine::XmlNode& n, Record& r)
{
    // A missing attribute and one that does not parse both end as nullopt, and out then keeps its
    // default.
    const auto integer = [&n](const char* name, int& out) {
        const auto v = n.HasAttribute(name) ? ParseNumber<int>(n.Attribute(name)) : std::nullopt;
        if (v)
            out = *v;
        return v.has_value();
    };
    const auto decimal = [&n](const char* name, float& out) {
        const auto v = n.HasAttribute(name) ? ParseNumber<float>(n.Attribute(name)) : std::nullopt;
        if (v)
            out = *v;
        return v.has_value();
    };
    if (!integer("atk", r.atk))
        return "atk";
    if (!integer("hp", r.hp))
        return "hp";
    if (!integer("mp", r.mp))
        return "mp";
    if (!integer("skill1Atk", r.skillAtk))
        return "skill1Atk";
    if (!integer("skill1CostMP", r.skillCostMP))
        return "skill1CostMP";
    if (!integer("skill1CT", r.skillCT))
        return "skill1CT";
    if (!decimal("dis_atk", r.disAtk))
        return "dis_atk";
    if (!decimal("dis_y_atk", r.disYAtk))
        return "dis_y_atk";
    // This one is not parsed as a number: it only has to be present, and a text such as "01" or
    // "true" counts as already beaten.
    if (!n.HasAttribute("firstLose"))
        return "firstLose";
    // Only the digit alone marks a boss never beaten.
    r.firstLose = n.Attribute("firstLose") == "1";
    if (!integer("firstAddCoin", r.firstAddCoin))
        return "firstAddCoin";
    if (!integer("NoFirstAddCoin", r.noFirstAddCoin))
        return "NoFirstAddCoin";
    return std::nullopt;
}

} // namespace

void ACTAIData::Awake()
{
    ActorDataBase::Awake();
    LoadDataFromXML();
}

void ACTAIData::Start() { UpdateBar(); }

void ACTAIData::LoadDataFromXML()
{
    // Without the list the load ends here and the fields stay untouched.
    const auto records = XMLManager::GetXmlNodeListFromCache("AIInfo", "/Infos/Info");
    if (!records)
        return;
    const int me = ID();
    std::optional<Record> found;
    for (const auto& node : *records) {
        const auto id = ParseNumber<int>(node.Attribute("id"));
        // Ids are parsed to the end of the list, so one bad id stops the load even after this
        // boss's own record was read.
        if (!id) {
            engine::Debug::LogError("AIInfo: a boss record's id \"" + node.Attribute("id") +
                                    "\" is not a number; the boss keeps no statistics.");
            return;
        }
        if (*id != me)
            continue;
        Record r;
        // Only this boss's records are read in full; a bad statistic in another boss's record does
        // not stop this load.
        if (const auto bad = Read(node, r)) {
            engine::Debug::LogError("AIInfo: the value \"" + *bad + "\" of boss " + std::to_string(me) +
                                    " is missing or not a number.");
            return;
        }
        found = r;
    }
    if (!found) {
        engine::Debug::LogError("AIInfo: there is no record for boss " + std::to_string(me) + ".");
        return;
    }
    atk = found->atk;
    // The start value is the full HP that ACTAI measures the temper against: with 500 here, the
    // boss turns angry below 250.
    hp = startHP = found->hp;
    mp = startMP = found->mp;
    // The lists get one entry each, as ACTAI asks for the skill by the number 1.
    skillAtk = {found->skillAtk};
    skillCostMP = {found->skillCostMP};
    skillCT = {found->skillCT};
    dis_atk = found->disAtk;
    dis_y_atk = found->disYAtk;
    isAIFirstLose = found->firstLose;
    firstAddCoin = found->firstAddCoin;
    noFirstAddCoin = found->noFirstAddCoin;
}

void ACTAIData::AddHP(int val)
{
    // The tip below shows val itself, even where the clamp lets less through.
    ActorDataBase::AddHP(val);
    if (UITipsManager* tips = UITipsManager::share.Get())
        tips->AddTips("enemyAddHP", UITipsManager::Amount('+', val), transform());
}

void ACTAIData::UpdateBar()
{
    if (UIBarManager* bars = UIBarManager::share.Get())
        bars->UpdateAIBar(*this);
}
