#pragma once
// A boss's statistics: the shared HP / MP / attack record, filled from the
// boss's own record of "AIInfo" (through its writable copy) when it is
// created, and the coins for beating it: firstAddCoin the first time,
// noFirstAddCoin afterwards. The match manager pays the reward and marks the
// boss beaten ("firstLose" = "0"). A boss has exactly one skill.

#include "game/actors/ActorDataBase.h"

class ACTAIData : public ActorDataBase
{
public:
    bool isAIFirstLose = false; // never beaten: the next win pays firstAddCoin
    int firstAddCoin = 0;
    int noFirstAddCoin = 0;

    // Fills the statistics and the reward from the record whose "id" is this
    // boss's; of two such records the later wins. A missing attribute or one
    // that does not parse stops the load with an error and changes nothing.
    void LoadDataFromXML();

    // Heals (clamped) and shows a "+" tip; the temper stays as it was.
    void AddHP(int val) override;
    void UpdateBar() override;

protected:
    void Awake() override;
    void Start() override;
};
