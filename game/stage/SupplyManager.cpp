#include "game/stage/SupplyManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/net/NetworkMethods.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UISupplyTips.h"
#include "game/stage/MainCamera.h"
#include "game/stage/Supplies.h"

#include <algorithm>

namespace {

[[maybe_unused]] const bool s_net = [] {
    engine::NetworkClass<SupplyManager>("SupplyManager")
        .HostCommand(SupplyManager::kCmdSpawn, "CmdSpawn", &SupplyManager::CmdSpawn)
        .Command(SupplyManager::kCmdRemoveSupplies, "CmdRemoveSupplies", &SupplyManager::CmdRemoveSupplies)
        .ClientRpc(SupplyManager::kRpcSpawn, "RpcSpawn", &SupplyManager::RpcSpawn)
        .ClientRpc(SupplyManager::kRpcRemoveSupplies, "RpcRemoveSupplies", &SupplyManager::RpcRemoveSupplies);
    return true;
}();

bool IsVersus() { return GameSetting::gameMode == GameMode::MULTIPLAYER; }

// How far off the walkable area a received place may lie (rounding, a stage
// a little wider than this device's).
constexpr float kPlaceMargin = 0.5f;

Supplies* SuppliesOf(engine::GameObject& pickup)
{
    engine::Transform* child = pickup.transform().Find("supply");
    return child ? child->gameObject().GetComponent<Supplies>() : nullptr;
}

// Takes a pickup off the street without telling the manager again.
void DestroyQuietly(engine::GameObject& pickup)
{
    if (pickup.IsPendingDestroy())
        return;
    if (Supplies* s = SuppliesOf(pickup))
        s->MarkRemoved();
    engine::Destroy(&pickup);
}

} // namespace

SupplyManager::SupplyManager()
{
    Expose("CheckSupply", &SupplyManager::CheckSupply);
    // Room for the most the street holds, so that a pickup spawned in a fight grows no list.
    suppliesList.reserve(kMaxSupplies);
}

void SupplyManager::Awake()
{
    share = this;
    supplies = engine::Resources::LoadTemplate("Scene/supplies");
    if (!supplies)
        engine::Debug::LogError("The health pickup Scene/supplies is missing.");
}

void SupplyManager::Start() { InvokeRepeating("CheckSupply", 1.0f, 1.0f); }

void SupplyManager::SpawnSupplies()
{
    if (IsVersus() && !isServer())
        return;
    const ActorActiveArea& a = GameSetting::RoleActiveArea;
    const float y = engine::Random::Range(0, 1) == 1 ? a.buttom : a.up;
    const float x = engine::Random::Range(a.left, a.right);
    if (IsVersus())
        SendCommand(kCmdSpawn, glm::vec2(x, y));
    else
        Spawn({x, y});
}

void SupplyManager::Spawn(glm::vec2 pos)
{
    if (!supplies)
        return;
    engine::GameObject* pickup =
        engine::Instantiate(*supplies, {pos.x, pos.y, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!pickup)
        return;
    // Every device makes its pickups in the host's order, so they get the same id everywhere.
    RegisterLocalObject(*pickup);
    // Pickups on the back edge lie behind the fighters, those on the front edge before them.
    if (Supplies* s = SuppliesOf(*pickup))
        s->SetOrder(pos.y == GameSetting::RoleActiveArea.up ? "BackGround" : "ForeGround");
    pickup->transform().SetParent(&transform(), true);
    suppliesList.emplace_back(pickup);
}

void SupplyManager::RemoveSupplies(engine::GameObject* go)
{
    if (IsVersus())
        SendCommand(kCmdRemoveSupplies, go);
    else
        Forget(go);
}

void SupplyManager::CmdSpawn(glm::vec2 pos) { SendClientRpc(kRpcSpawn, pos); }

void SupplyManager::RpcSpawn(glm::vec2 pos)
{
    // The host picks places on the walkable area's edges, three at a time.
    const ActorActiveArea& a = GameSetting::RoleActiveArea;
    const bool onTheStreet = pos.x >= a.left - kPlaceMargin && pos.x <= a.right + kPlaceMargin &&
                             pos.y >= a.buttom - kPlaceMargin && pos.y <= a.up + kPlaceMargin;
    if (!onTheStreet || suppliesList.size() >= kMaxSupplies) {
        RefuseInput([&] {
            return std::string("Network: refused RpcSpawn at (") + std::to_string(pos.x) + ", " +
                   std::to_string(pos.y) + "): " +
                   (onTheStreet ? "the street holds all the pickups a round has" : "it is off the street") +
                   ".";
        });
        return;
    }
    Spawn(pos);
}

void SupplyManager::CmdRemoveSupplies(engine::GameObject* go) { SendClientRpc(kRpcRemoveSupplies, go); }

void SupplyManager::RpcRemoveSupplies(engine::GameObject* go)
{
    Forget(go);
    // Taken on the other device: it goes here too, or it could be taken twice.
    if (go)
        DestroyQuietly(*go);
}

void SupplyManager::Forget(const engine::GameObject* go)
{
    // Pickups already gone go with it (a removal whose pickup this device destroyed first).
    std::erase_if(suppliesList, [go](const engine::Ref<engine::GameObject>& r) {
        const engine::GameObject* p = r.Get();
        return !p || p == go;
    });
}

engine::GameObject* SupplyManager::GetFirstSupplie() const
{
    return suppliesList.empty() ? nullptr : suppliesList.front().Get();
}

void SupplyManager::CheckSupply()
{
    UISupplyTips* tips = UISupplyTips::share.Get();
    const GameManager* match = GameManager::share();
    if (!match || !match->isGame() || suppliesList.empty()) {
        if (tips)
            tips->Hide();
        return;
    }
    const engine::GameObject* first = suppliesList.front().Get();
    const MainCamera* camera = MainCamera::share.Get();
    if (!first || first->IsPendingDestroy() || !tips || !camera)
        return;
    if (camera->isCameraShot(&first->transform()))
        tips->Hide();
    else if (first->transform().position().x < camera->transform().position().x)
        tips->ShowLeft();
    else
        tips->ShowRight();
}

void SupplyManager::Reset()
{
    for (const auto& ref : suppliesList)
        if (engine::GameObject* pickup = ref.Get())
            DestroyQuietly(*pickup);
    suppliesList.clear();
}
