/*
 * Counts the match down in whole seconds. Update gathers time in `timer` and, at about one second,
 * calls Count directly in single play; in versus play the server sends CmdCount instead, and the
 * resulting RpcCount runs Count. Count lowers `time`, then either asks for pickups at its marks or
 * ends the match at 0, and refreshes the label.
 */
#include "game/hud/UITimeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkMethods.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIFight.h"
#include "game/stage/SupplyManager.h"

#include <string>

namespace {

// Registers the command and the RPC while the program's globals are initialised; the bool only
// gives the lambda something to initialise.
[[maybe_unused]] const bool s_net = [] {
    engine::NetworkClass<UITimeManager>("UITimeManager")
        .HostCommand(UITimeManager::kCmdCount, "CmdCount", &UITimeManager::CmdCount)
        .ClientRpc(UITimeManager::kRpcCount, "RpcCount", &UITimeManager::RpcCount);
    return true;
}();

constexpr int kSupplyWaveEvery = 25; // seconds left
constexpr int kPickupsPerWave = 3;
constexpr float kRoundingSlack = 1e-4f;

bool IsVersus() { return GameSetting::gameMode == GameMode::MULTIPLAYER; }

} // namespace

void UITimeManager::Awake()
{
    share = this;
    if (engine::Transform* label = transform().Find("textTime"))
        timeText = label->gameObject().GetComponent<engine::Text>();
    // Taken before the first tick, so ResetTime goes back to the scene's own value.
    startTime = time;
}

void UITimeManager::OnEnable() { DataBindWith(); }

void UITimeManager::OnDisable()
{
    // Pairs with the Add made in OnEnable, so switching the clock off and on does not leave
    // StartTime subscribed twice.
    if (UIFight* intro = UIFight::share())
        intro->OnFinishedHandle.Remove(this, &UITimeManager::StartTime);
}

void UITimeManager::DataBindWith()
{
    if (UIFight* intro = UIFight::share())
        intro->OnFinishedHandle.Add(this, &UITimeManager::StartTime);
}

void UITimeManager::Start()
{
    ShowTime();
    deltaTime = engine::Time::deltaTime();
}

void UITimeManager::StartTime()
{
    engine::Debug::LogDebug("StartTime");
    canCountTime = true;
}

void UITimeManager::StopTime() { canCountTime = false; }

// Restores the number alone: canCountTime and the part-second in `timer` stay as they are, so a
// stopped clock also needs StartTime.
void UITimeManager::ResetTime()
{
    time = startTime;
    ShowTime();
}

void UITimeManager::Update()
{
    if (!canCountTime)
        return;
    const bool versus = IsVersus();
    if (versus) {
        // Frames, not game time: the versus clock is neither paused nor slowed.
        timer += deltaTime;
    } else {
        timer += engine::Time::deltaTime();
        const GameManager* match = GameManager::share();
        if (!match || !match->isGame())
            return;
    }
    // Sixty frame times of 1/60 s add up to a hair under one in floats: that is a second.
    if (timer < 1.0f - kRoundingSlack)
        return;
    // A versus device that is not the server matches neither branch: it just clears its timer and
    // waits for RpcCount.
    if (!versus)
        Count();
    else if (isServer())
        SendCommand(kCmdCount);
    // Whatever the frame was longer than a second is dropped.
    timer = 0;
}

void UITimeManager::Count()
{
    time -= 1;
    if (time <= 0) {
        // Time is held at 0 and the clock disarmed before the match manager is called, so code run
        // from OnTimeOver already finds it stopped.
        time = 0;
        canCountTime = false;
        if (GameManager* match = GameManager::share())
            match->OnTimeOver();
    } else if (time % kSupplyWaveEvery == 0) {
        // From 90 the waves come at 75, 50 and 25. Zero is also a multiple of 25, but the branch
        // above takes it first.
        if (SupplyManager* supplies = SupplyManager::share.Get())
            for (int i = 0; i < kPickupsPerWave; ++i)
                supplies->SpawnSupplies();
    }
    ShowTime();
}

void UITimeManager::CmdCount() { SendClientRpc(kRpcCount); }

void UITimeManager::RpcCount() { Count(); }

void UITimeManager::ShowTime()
{
    if (engine::Text* t = timeText.Get())
        t->SetText(std::to_string(time));
}
