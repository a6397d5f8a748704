#include "tests/engine/net/NetFixture.h"

#include "engine/net/NetworkMethods.h"

using namespace engine;

namespace nettest {

// Registered the way game classes do it: once, from their source file.
[[maybe_unused]] static const bool s_registered = [] {
    NetworkClass<NetActor>("Actor")
        .Command(NetActor::kCmdSetDeriction, "CmdSetDeriction", &NetActor::CmdSetDeriction)
        .ClientRpc(NetActor::kRpcSetDeriction, "RpcSetDeriction", &NetActor::RpcSetDeriction);
    NetworkClass<NetStats>("ActorDataBase")
        .Command(NetStats::kCmdAddMP, "CmdAddMP", &NetStats::CmdAddMP)
        .ClientRpc(NetStats::kRpcAddMP, "RpcAddMP", &NetStats::RpcAddMP)
        .Command(NetStats::kCmdReset, "CmdReset", &NetStats::CmdReset)
        .ClientRpc(NetStats::kRpcReset, "RpcReset", &NetStats::RpcReset);
    NetworkClass<NetHero>("ACTHero")
        .Command(NetHero::kCmdSetMyRoundReady, "CmdSetMyRoundReady", &NetHero::CmdSetMyRoundReady)
        .Command(NetHero::kCmdTakeDamage, "CmdTakeDamage", &NetHero::CmdTakeDamage)
        .ClientRpc(NetHero::kRpcTakeDamage, "RpcTakeDamage", &NetHero::RpcTakeDamage);
    NetworkClass<NetSync>("SyncTranform");
    NetworkClass<NetMap>("MapManager")
        .Command(NetMap::kCmdSendMapIndex, "CmdSendMapIndex", &NetMap::CmdSendMapIndex);
    NetworkClass<NetSupplies>("SupplyManager")
        .Command(NetSupplies::kCmdSpawn, "CmdSpawn", &NetSupplies::CmdSpawn)
        .ClientRpc(NetSupplies::kRpcSpawn, "RpcSpawn", &NetSupplies::RpcSpawn)
        .Command(NetSupplies::kCmdRemoveSupplies, "CmdRemoveSupplies", &NetSupplies::CmdRemoveSupplies)
        .ClientRpc(NetSupplies::kRpcRemoveSupplies, "RpcRemoveSupplies", &NetSupplies::RpcRemoveSupplies);
    NetworkClass<NetLobby>("LobbyPlayer")
        .Command(NetLobby::kCmdNameChanged, "CmdNameChanged", &NetLobby::CmdNameChanged)
        .ClientRpc(NetLobby::kRpcUpdateCountdown, "RpcUpdateCountdown", &NetLobby::RpcUpdateCountdown);
    return true;
}();

void NetActor::SetDriction(int d)
{
    // Neither branch sets dir here. It changes when the client call runs RpcSetDeriction, which a
    // client reaches by way of CmdSetDeriction on the host.
    if (isServer())
        SendClientRpc(kRpcSetDeriction, d);
    else
        SendCommand(kCmdSetDeriction, d);
}

void NetStats::AddMP(int val)
{
    if (isServer())
        SendClientRpc(kRpcAddMP, val);
    else
        SendCommand(kCmdAddMP, val);
}

void NetStats::Reset()
{
    if (isServer())
        SendClientRpc(kRpcReset);
    else
        SendCommand(kCmdReset);
}

void NetHero::SetMyRoundReady(bool val)
{
    // The host runs the command's handler directly and no client call follows, because
    // isRoundReady is a synced variable and travels as state.
    if (isServer())
        CmdSetMyRoundReady(val);
    else
        SendCommand(kCmdSetMyRoundReady, val);
}

void NetSupplies::RpcSpawn(glm::vec2 pos)
{
    GameObject* go = GameObject::New("supply", &transform());
    go->transform().SetPosition(glm::vec3(pos, 0.0f));
    // Registering the object lets later calls name it, as CmdRemoveSupplies does with its
    // GameObject argument, although it was made here and not spawned by the host.
    RegisterLocalObject(*go);
    suppliesList.emplace_back(go);
}

void NetSupplies::RpcRemoveSupplies(GameObject* go)
{
    // Only the list entry goes; the object itself is not destroyed here.
    std::erase_if(suppliesList, [go](const Ref<GameObject>& r) { return r.Get() == go; });
}

void RegisterTemplates()
{
    Resources::RegisterTemplate(kHeroTemplate, [] {
        GameObject* go = GameObject::New("Hero");
        go->AddComponent<NetworkIdentity>()->SetAssetId(NetworkAssetId(kHeroTemplate));
        // The order of the behaviours is part of the messages: state records name a component by
        // its index, with NetActor as 0, NetStats as 1 and NetHero as 2. The hand-written packets
        // in the tests rely on it, so a new behaviour belongs at the end.
        go->AddComponent<NetActor>();
        go->AddComponent<NetStats>();
        go->AddComponent<NetHero>();
        go->AddComponent<NetSync>();
        go->AddComponent<NetLobby>();
        return go;
    });
    Resources::RegisterTemplate(kMapTemplate, [] {
        GameObject* go = GameObject::New("Map");
        go->AddComponent<NetworkIdentity>()->SetAssetId(NetworkAssetId(kMapTemplate));
        go->AddComponent<NetMap>();
        return go;
    });
}

void BuildScene()
{
    GameObject* supplies = GameObject::New("SupplyManager");
    supplies->AddComponent<NetworkIdentity>()->SetSceneId(1);
    supplies->AddComponent<NetSupplies>();
    GameObject* map = GameObject::New("SceneMap");
    auto* id = map->AddComponent<NetworkIdentity>();
    id->SetSceneId(2);
    id->SetAcceptsCommandsFromAnyClient(true);
    map->AddComponent<NetMap>();
}

NetTest::NetTest()
{
    RegisterTemplates();
    StartScene(3, BuildScene);
    m_net = &engine().AddSystem<NetworkManager>();
    m_net->sendInterval = 0; // state goes out every frame unless a test says otherwise
    m_net->RegisterSpawnable(kHeroTemplate);
    m_net->RegisterSpawnable(kMapTemplate);
    m_net->SetPlayerTemplate(kHeroTemplate);
}

ScriptedPeer& NetTest::HostWithClient(bool addPlayer)
{
    auto transport = std::make_unique<MemoryTransport>();
    // The peer has to connect before the start call below, which moves the transport away and
    // leaves this pointer empty.
    m_peer = std::make_unique<ScriptedPeer>(transport->Connect());
    net().StartHost(std::move(transport));
    Frames(1); // the host hears of the client
    m_peer->SendReady();
    if (addPlayer)
        m_peer->SendAddPlayer();
    Frames(1);
    m_peer->Receive();
    return *m_peer;
}

ScriptedPeer& NetTest::ClientWithHost()
{
    auto transport = std::make_unique<MemoryTransport>();
    m_peer = std::make_unique<ScriptedPeer>(transport->Connect());
    net().StartClient(std::move(transport));
    Frames(1); // connected: Ready and AddPlayer go out
    m_peer->Receive();
    return *m_peer;
}

std::vector<ScriptedPeer::Message> NetTest::ReceiveOfType(ScriptedPeer& peer, std::uint16_t type)
{
    // Receive empties the peer, so messages of other types are lost here and cannot be asked for
    // afterwards.
    std::vector<ScriptedPeer::Message> out;
    for (auto& m : peer.Receive())
        if (m.type() == type)
            out.push_back(std::move(m));
    return out;
}

GameObject* NetTest::PlayerOf(int connectionId) const
{
    // Null comes back both for an unknown connection and for one that has no player.
    NetworkConnection* c = m_net->FindConnection(connectionId);
    return c && c->playerObject() ? &c->playerObject()->gameObject() : nullptr;
}

} // namespace nettest
