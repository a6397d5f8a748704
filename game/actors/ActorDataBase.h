#pragma once
// The base of a fighter's statistics: hit points, energy (MP), attack damage
// and reach, and per-skill damage, cost and cooldown. Changes are clamped to
// their ranges and end with UpdateBar(). In versus play energy changes,
// healing and resets go through the host (Cmd... / Rpc...) so that both
// devices apply each once, in the host's order; hit point losses are applied
// by each device itself. Skills are numbered from 1. Sums are taken in a
// wider type and clamped, so that no value overflows them.

#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"

#include <cstdint>
#include <vector>

class Actor;
class ActorAnima;

class ActorDataBase : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdCostHP = 0x703CB585;
    static constexpr std::uint32_t kCmdCostMP = 0x703CB620;
    static constexpr std::uint32_t kCmdAddHP = 0x3D4BE379;
    static constexpr std::uint32_t kCmdAddMP = 0x3D4BE414;
    static constexpr std::uint32_t kCmdReset = 0x3E3C235F;
    static constexpr std::uint32_t kRpcCostHP = 0x9EDA20DB;
    static constexpr std::uint32_t kRpcCostMP = 0x9EDA2176;
    static constexpr std::uint32_t kRpcAddHP = 0x2E48B563;
    static constexpr std::uint32_t kRpcAddMP = 0x2E48B5FE;
    static constexpr std::uint32_t kRpcReset = 0x2F38F549;

    engine::Ref<Actor> m_Actor;
    engine::Ref<ActorAnima> m_ActorAnima;
    int hp = 0;
    int startHP = 0; // also the maximum
    int mp = 0;
    int startMP = 0; // also the maximum
    int atk = 0;
    std::vector<int> skillAtk;
    float dis_atk = 0;
    float dis_y_atk = 0;
    std::vector<int> skillCostMP;
    std::vector<int> skillCT; // whole seconds

    int ID() const;
    int GetHP() const { return hp; }
    int GetMP() const { return mp; }
    int GetStartHP() const { return startHP; }
    int GetStartMP() const { return startMP; }
    int GetAttack() const { return atk; }
    float GetAttackDis() const { return dis_atk; }
    float GetAttackDisY() const { return dis_y_atk; }
    int GetSkillAtk(int index) const;
    int GetSkillCostMP(int index) const;
    int GetSkillCT(int index) const;
    // Alive, on the ground (not jumping, not in a knock-down's flight or bounce)
    // and in no state of the knock-down (ActorAnima::IsKnockDown): lying and
    // getting up take nothing either.
    bool canTakeSupplies() const;

    // Overridable, after the engine hooks.
    virtual void CostHP(int val);
    virtual void CostMP(int val);
    virtual void AddHP(int val);
    virtual void AddMP(int val);
    virtual void UpdateBar() {}
    void Reset();

    // The largest change of hit points or energy a peer may ask for; a
    // received change that is negative or larger is refused (and logged).
    static constexpr int kMaxChange = 100'000;

    // Network handlers: the host's commands and every copy's client calls.
    void CmdCostHP(int val);
    void CmdCostMP(int val);
    void CmdAddHP(int val);
    void CmdAddMP(int val);
    void CmdReset();
    void RpcCostHP(int val);
    void RpcCostMP(int val);
    void RpcAddHP(int val);
    void RpcAddMP(int val);
    void RpcReset();

    // The statistics are not synchronised state.
    bool OnSerialize(engine::NetworkWriter&, bool) override { return false; }
    void OnDeserialize(engine::NetworkReader&, bool) override {}

protected:
    void Awake() override;
    void Start() override {}

private:
    void LoseHP(int val);
    static bool IsChange(const char* method, int val);
    // A command's change, checked, to every copy; a client call's, checked, here.
    void Relay(std::uint32_t rpc, const char* command, int val);
    void Apply(const char* rpc, int val, void (ActorDataBase::*change)(int));
    void LocalCostMP(int val);
    void LocalAddHP(int val);
    void LocalAddMP(int val);
    void LocalReset();
    static bool IsVersus();
};
