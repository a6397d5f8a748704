/*
 * Keeps a fighter's hit points and energy within range and decides on which device a change runs.
 * Outside versus play a call applies its change at once. In versus play the host sends a client
 * call and the other device a command, which the host turns into that same client call, so the
 * numbers move only when the Rpc handler runs. CostHP is the exception: it changes the local copy
 * directly in both modes.
 */
#include "game/actors/ActorDataBase.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkMethods.h"
#include "game/actors/Actor.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorFly.h"
#include "game/flow/GameSetting.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>

namespace {

// The initialiser runs once for its side effect, registering each handler under its id and name;
// the bool only gives the lambda something to initialise.
[[maybe_unused]] const bool s_net = [] {
    engine::NetworkClass<ActorDataBase>("ActorDataBase")
        .Command(ActorDataBase::kCmdCostHP, "CmdCostHP", &ActorDataBase::CmdCostHP)
        .Command(ActorDataBase::kCmdCostMP, "CmdCostMP", &ActorDataBase::CmdCostMP)
        .Command(ActorDataBase::kCmdAddHP, "CmdAddHP", &ActorDataBase::CmdAddHP)
        .Command(ActorDataBase::kCmdAddMP, "CmdAddMP", &ActorDataBase::CmdAddMP)
        .Command(ActorDataBase::kCmdReset, "CmdReset", &ActorDataBase::CmdReset)
        .ClientRpc(ActorDataBase::kRpcCostHP, "RpcCostHP", &ActorDataBase::RpcCostHP)
        .ClientRpc(ActorDataBase::kRpcCostMP, "RpcCostMP", &ActorDataBase::RpcCostMP)
        .ClientRpc(ActorDataBase::kRpcAddHP, "RpcAddHP", &ActorDataBase::RpcAddHP)
        .ClientRpc(ActorDataBase::kRpcAddMP, "RpcAddMP", &ActorDataBase::RpcAddMP)
        .ClientRpc(ActorDataBase::kRpcReset, "RpcReset", &ActorDataBase::RpcReset);
    return true;
}();

// Sums in a wider type, clamped to the range: no value a peer or a data file
// brings can overflow them.
int Clamped(long long value, int low, int high)
{
    // std::clamp needs low <= high, which is why callers pass std::max(startHP, 0) or
    // std::max(startMP, 0): a negative maximum would break that rule.
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

int Entry(const std::vector<int>& values, int index)
{
    assert(index >= 1 && index <= static_cast<int>(values.size()) && "skills are numbered from 1");
    // The assert stops a debug build; with NDEBUG a bad index reaches this test and reads as 0.
    // Index 1 gives values[0]; with three entries, 0 and 4 both give 0.
    if (index < 1 || index > static_cast<int>(values.size()))
        return 0;
    return values[static_cast<std::size_t>(index - 1)];
}

} // namespace

void ActorDataBase::Awake()
{
    m_Actor = GetComponent<Actor>();
    m_ActorAnima = GetComponent<ActorAnima>();
}

int ActorDataBase::ID() const { return m_Actor ? m_Actor->m_Id : 0; }

int ActorDataBase::GetSkillAtk(int index) const { return Entry(skillAtk, index); }
int ActorDataBase::GetSkillCostMP(int index) const { return Entry(skillCostMP, index); }
int ActorDataBase::GetSkillCT(int index) const { return Entry(skillCT, index); }

bool ActorDataBase::canTakeSupplies() const
{
    // A missing ActorFly or ActorAnima counts as not knocked down, but a missing Actor refuses
    // supplies.
    const Actor* actor = m_Actor.Get();
    // isGround stays true through a knock-down: the flight is ActorFly's.
    if (!actor || actor->isDeath || !actor->isGround ||
        (actor->m_ActorFly && actor->m_ActorFly->flyState() != ACTFlyState::Ground))
        return false;
    return !(m_ActorAnima && m_ActorAnima->IsKnockDown());
}

bool ActorDataBase::IsVersus() { return GameSetting::gameMode == GameMode::MULTIPLAYER; }

void ActorDataBase::CostHP(int val)
{
    if (m_Actor && m_Actor->isDeath)
        return;
    LoseHP(val);
}

void ActorDataBase::LoseHP(int val)
{
    // The upper bound is the largest int, not startHP, so a loss does not cut hit points that
    // stand above the maximum. 30 - 50 gives -20 and ends at 0.
    hp = Clamped(static_cast<long long>(hp) - val, 0, std::numeric_limits<int>::max());
    UpdateBar();
}

bool ActorDataBase::IsChange(const char* method, int val)
{
    if (val >= 0 && val <= kMaxChange)
        return true;
    RefuseInput([&] {
        return std::string("Network: refused ") + method + "(" + std::to_string(val) +
               "): no change of hit points or energy is that large.";
    });
    return false;
}

void ActorDataBase::CostMP(int val)
{
    // In versus play nothing changes during this call, on the host either: its own copy waits for
    // the client call like the other one. A val outside 0 to kMaxChange is refused on arrival,
    // whereas single play applies it.
    if (!IsVersus())
        LocalCostMP(val);
    else if (isServer())
        SendClientRpc(kRpcCostMP, val);
    else
        SendCommand(kCmdCostMP, val);
}

void ActorDataBase::AddHP(int val)
{
    if (!IsVersus())
        LocalAddHP(val);
    else if (isServer())
        SendClientRpc(kRpcAddHP, val);
    else
        SendCommand(kCmdAddHP, val);
}

void ActorDataBase::AddMP(int val)
{
    if (!IsVersus())
        LocalAddMP(val);
    else if (isServer())
        SendClientRpc(kRpcAddMP, val);
    else
        SendCommand(kCmdAddMP, val);
}

void ActorDataBase::Reset()
{
    if (!IsVersus())
        LocalReset();
    else if (isServer())
        SendClientRpc(kRpcReset);
    else
        SendCommand(kCmdReset);
}

// What a peer sends is checked on either side before it is used.
void ActorDataBase::Relay(std::uint32_t rpc, const char* command, int val)
{
    if (IsChange(command, val))
        SendClientRpc(rpc, val);
}

// Changes the host starts itself do not pass through Relay, so this is the first check their
// values meet.
void ActorDataBase::Apply(const char* rpc, int val, void (ActorDataBase::*change)(int))
{
    if (IsChange(rpc, val))
        (this->*change)(val);
}

void ActorDataBase::CmdCostHP(int val) { Relay(kRpcCostHP, "CmdCostHP", val); }
void ActorDataBase::CmdCostMP(int val) { Relay(kRpcCostMP, "CmdCostMP", val); }
void ActorDataBase::CmdAddHP(int val) { Relay(kRpcAddHP, "CmdAddHP", val); }
void ActorDataBase::CmdAddMP(int val) { Relay(kRpcAddMP, "CmdAddMP", val); }
void ActorDataBase::CmdReset() { SendClientRpc(kRpcReset); }

// No death test in RpcCostHP, unlike CostHP.
void ActorDataBase::RpcCostHP(int val) { Apply("RpcCostHP", val, &ActorDataBase::LoseHP); }
void ActorDataBase::RpcCostMP(int val) { Apply("RpcCostMP", val, &ActorDataBase::LocalCostMP); }
void ActorDataBase::RpcAddHP(int val) { Apply("RpcAddHP", val, &ActorDataBase::LocalAddHP); }
void ActorDataBase::RpcAddMP(int val) { Apply("RpcAddMP", val, &ActorDataBase::LocalAddMP); }
void ActorDataBase::RpcReset() { LocalReset(); }

void ActorDataBase::LocalCostMP(int val)
{
    mp = Clamped(static_cast<long long>(mp) - val, 0, std::max(startMP, 0));
    UpdateBar();
}

void ActorDataBase::LocalAddHP(int val)
{
    // With startHP 100, 90 + 30 ends at 100.
    hp = Clamped(static_cast<long long>(hp) + val, 0, std::max(startHP, 0));
    UpdateBar();
}

void ActorDataBase::LocalAddMP(int val)
{
    mp = Clamped(static_cast<long long>(mp) + val, 0, std::max(startMP, 0));
    UpdateBar();
}

void ActorDataBase::LocalReset()
{
    // Both values are restored before the single UpdateBar, so the bar is not updated with one old
    // and one new.
    hp = startHP;
    mp = startMP;
    UpdateBar();
}
