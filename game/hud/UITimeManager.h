#pragma once
// The match clock at the top of the screen: whole seconds down from `time`
// (90 unless the scene says otherwise). It counts only while armed and, in
// single play, while the match runs, on game time (the pause stops it, slow
// motion slows it); a frame of more than a second is one tick. At every
// positive multiple of 25 s left it asks for a wave of three health pickups;
// at 0 it stops and tells the match manager the time is over.
//
// In versus play the host alone decides when a second has passed, by frames
// of the length measured on the clock's first frame, and every device ticks
// on its call (CmdCount -> RpcCount), so both show the same number and
// neither is held up by a pause. A client never ticks on its own.
//
// Armed by the match manager's first frame in single play and, in both
// modes, when the fight intro has finished.

#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"

#include <cstdint>

namespace engine {
class Text;
}

class UITimeManager : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdCount = 0xF29E8E43;
    static constexpr std::uint32_t kRpcCount = 0xE39B602D;

    static inline engine::Ref<UITimeManager> share; // set when created

    bool canCountTime = false;
    int time = 90;                      // seconds left
    int startTime = 0;                  // `time` when created; ResetTime restores it
    engine::Ref<engine::Text> timeText; // child "textTime"
    float timer = 0;                    // time toward the next tick
    float deltaTime = 0;                // versus: the length of the clock's first frame

    void StartTime();
    void StopTime();
    void ResetTime();
    // One second less (see the header comment).
    void Count();
    // Subscribes StartTime to the fight intro's end.
    void DataBindWith();

    void CmdCount();
    void RpcCount();

    // No synchronised state.
    bool OnSerialize(engine::NetworkWriter&, bool) override { return false; }
    void OnDeserialize(engine::NetworkReader&, bool) override {}

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowTime();
};
