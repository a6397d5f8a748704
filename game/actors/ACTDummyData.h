#pragma once
// The training dummy's statistics: the template (or a test) fills the shared
// fields; a dummy that stands in for a boss also carries the boss's reward,
// read from its "AIInfo" record when it is created, so that beating it pays
// and saves as beating the boss does.

#include "game/actors/ActorDataBase.h"

class ACTDummyData : public ActorDataBase
{
public:
    bool isAIFirstLose = false; // never beaten: the next win pays firstAddCoin
    int firstAddCoin = 0;
    int noFirstAddCoin = 0;

protected:
    void Awake() override;

private:
    void LoadRewardFromXML();
};
