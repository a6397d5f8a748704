// The network decoder against a live versus fight, fed what the other device
// sends. Built twice: as the host (SF_FUZZ_AS_HOST; the input is what its one
// client sends) and as the client (the input is what the host sends). Either
// way the device runs the shipped fight scene, with both heroes, the stage,
// the clock and the supplies, and takes the input in at once (the network
// layer's dispatch, as in a frame); every kInputsPerFrame inputs a whole
// frame runs, so that the fight lives on with what came in. Nothing the
// input holds may crash, hang or grow the device. A peer the device cuts off
// is replaced by a new one, in a new fight.
//
// Input: packets, each a 16-bit little-endian length and that many bytes
// (the last takes what is left). With SF_FUZZ_SEEDS=DIR in the environment
// the target writes its seed inputs (every message the other device sends in
// a match, well formed) to DIR and stops: fuzz/corpus holds them.

#include "app/Backends.h"
#include "app/Options.h"
#include "content/Content.h"
#include "content/scenes/FightTimerSupplies.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkMessages.h"
#include "engine/net/NetworkWriter.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/platform/Application.h"
#include "game/actors/ActorDataBase.h"
#include "game/data/SaveNotices.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "game/hud/UITimeManager.h"
#include "game/stage/MapManager.h"
#include "game/stage/SupplyManager.h"
#include "game/versus/SyncTranform.h"

#include <fstream>
#include <vector>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A whole frame costs a hundred inputs' dispatch.
constexpr int kInputsPerFrame = 16;
// Frames of a fight before the scene is made again, so that the run does not
// drift into a state of its own (the round over, the fighters far gone).
constexpr int kFramesPerFight = 60 * 60;

// The other device's objects, with the ids the host hands out.
constexpr std::uint32_t kSupplies = 1, kTimer = 2, kHostHero = 3, kClientHero = 4, kMap = 5;

class Fight
{
public:
    Fight()
    {
        engine::Debug::SetEcho(false);
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        base += "/streetfight-fuzz-net-XXXXXX";
        if (!mkdtemp(base.data()))
            std::abort();
        m_folder = base;
        engine::Application::SetPersistentDataPath(m_folder);
        app::Options options;
        options.headless = true;
        std::string error;
        if (!app::AddSystems(m_context, options, m_backends, &error))
            std::abort();
        content::RegisterAll();
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        m_net = engine::NetworkManager::Get();
        m_net->RegisterSpawnable("Role/Hero");
        m_net->RegisterSpawnable("Scene/MapManager");
        m_net->SetPlayerTemplate("Role/Hero");
        Restart();
    }
    ~Fight()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    void Handle(std::span<const std::uint8_t> input)
    {
        if (!m_link->connected() || !m_net->isConnected() || m_frames > kFramesPerFight)
            Restart();
        while (!input.empty()) {
            std::size_t n = input.size();
            if (input.size() >= 2)
                n = std::min<std::size_t>(input[0] | (input[1] << 8), input.size() - 2);
            const std::size_t head = input.size() >= 2 ? 2 : 0;
            m_link->Send(input.subspan(head, n));
            input = input.subspan(head + n);
        }
        m_net->Update();
        if (++m_inputs % kInputsPerFrame == 0) {
            m_context.Frame(kFrame);
            ++m_frames;
        }
        Drain();
        SaveNotices::Reset();
    }

private:
    void Restart()
    {
        m_net->Stop();
        engine::SceneManager::LoadScene(GameSetting::level_play);
        m_context.ApplyPendingSceneChange();
        auto transport = std::make_unique<engine::MemoryTransport>();
        m_link = transport->Connect();
        engine::ScriptedPeer peer(m_link);
#if defined(SF_FUZZ_AS_HOST)
        m_net->StartHost(std::move(transport));
        m_context.Frame(kFrame);
        peer.SendReady();
        peer.SendAddPlayer();
        m_context.Frame(kFrame);
        if (const auto t = engine::Resources::LoadTemplate("Scene/MapManager"))
            if (engine::GameObject* map = engine::Instantiate(*t))
                m_net->Spawn(*map);
#else
        m_net->StartClient(std::move(transport));
        m_context.Frame(kFrame);
        const std::uint32_t hero = engine::NetworkAssetId("Role/Hero");
        peer.SendSpawnScene(content::kSupplyManagerSceneId, kSupplies);
        peer.SendSpawnScene(content::kTimerSceneId, kTimer);
        peer.SendSpawn(hero, kHostHero, 0, {1.0f, -1.2f, 0.0f});
        peer.SendSpawn(hero, kClientHero, engine::NetworkSpawnFlags::All, {6.0f, -1.2f, 0.0f});
        peer.SendSpawn(engine::NetworkAssetId("Scene/MapManager"), kMap, 0, {0.0f, 0.0f, 0.0f});
#endif
        m_context.Frame(kFrame);
        m_context.Frame(kFrame);
        Drain();
        m_frames = 0;
    }
    // What the device sent the peer is read and forgotten.
    void Drain()
    {
        engine::MemoryLink::Packet p;
        while (m_link->Receive(p)) {
        }
    }

    std::string m_folder;
    engine::Engine m_context;
    app::Backends m_backends;
    engine::NetworkManager* m_net = nullptr;
    std::shared_ptr<engine::MemoryLink> m_link;
    int m_frames = 0;
    long m_inputs = 0;
};

// ---------------------------------------------------------------- seeds

using Bytes = std::vector<std::uint8_t>;

template <class... A>
Bytes Call(std::uint16_t type, std::uint32_t method, std::uint32_t netId, const A&... args)
{
    engine::NetworkWriter w;
    engine::WriteMessageHeader(w, type);
    w.WritePackedUInt32(method);
    w.WriteNetworkId(netId);
    (engine::detail::NetworkWrite(w, args), ...);
    return Bytes(w.data().begin(), w.data().end());
}
template <class... A>
Bytes Command(std::uint32_t method, std::uint32_t netId, const A&... args)
{
    return Call(engine::NetworkMessageType::Command, method, netId, args...);
}
template <class... A>
Bytes Rpc(std::uint32_t method, std::uint32_t netId, const A&... args)
{
    return Call(engine::NetworkMessageType::ClientRpc, method, netId, args...);
}
Bytes Message(std::uint16_t type, const engine::NetworkWriter& body)
{
    engine::NetworkWriter w;
    engine::WriteMessageHeader(w, type);
    w.WriteBytes(body.data());
    return Bytes(w.data().begin(), w.data().end());
}

// Packets in the input's framing.
Bytes Input(std::initializer_list<Bytes> packets)
{
    Bytes out;
    for (const Bytes& p : packets) {
        out.push_back(static_cast<std::uint8_t>(p.size() & 0xFF));
        out.push_back(static_cast<std::uint8_t>(p.size() >> 8));
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

[[maybe_unused]] std::vector<Bytes> HostSeeds()
{
    const glm::vec3 pos(4.0f, -1.2f, 0.0f), scale(-1.0f, 1.0f, 0.0f);
    const std::uint32_t me = kClientHero;
    engine::NetworkWriter walk; // the animator's "move" bool, then a float
    walk.WriteNetworkId(me);
    walk.WritePackedUInt32(0 * 4 + 0);
    walk.WriteBool(true);
    return {
        Input({Command(SyncTranform::kCmdProvidePositionToServer, me, pos),
               Command(SyncTranform::kCmdProvideScaleToServer, me, scale),
               Command(SyncTranform::kCmdProvideVelocityToServer, me, glm::vec2(3.0f, 0.0f))}),
        Input({Command(Actor::kCmdSetDeriction, me, -1), Command(ACTHero::kCmdJump, me)}),
        Input({Command(ActorDataBase::kCmdCostMP, me, 30), Command(ActorDataBase::kCmdAddMP, me, 4),
               Command(ActorDataBase::kCmdAddHP, me, 100), Command(ActorDataBase::kCmdReset, me)}),
        Input({Command(ACTHero::kCmdSetMyRoundReady, me, true)}),
        Input({Command(SupplyManager::kCmdRemoveSupplies, kSupplies, static_cast<int>(0x80010000u)),
               Command(SupplyManager::kCmdSpawn, kSupplies, glm::vec2(2.0f, -2.0f))}),
        Input({Command(UITimeManager::kCmdCount, kTimer), Command(MapManager::kCmdSendMapIndex, kMap, 1)}),
        Input({Command(ACTHero::kCmdTakeDamage, kHostHero, 40, glm::vec2(2.0f, 4.0f))}),
        Input({Message(40, walk)}),
        Input({Message(engine::NetworkMessageType::Ready, {}),
               Message(engine::NetworkMessageType::AddPlayer, {})}),
    };
}

[[maybe_unused]] std::vector<Bytes> ClientSeeds(engine::GameObject& hero)
{
    // The hero's state records: SyncTranform's three values and the round flag.
    std::uint32_t syncAt = 0, heroAt = 0, index = 0;
    for (const auto& c : hero.components())
        if (dynamic_cast<engine::NetworkBehaviour*>(c.get())) {
            if (dynamic_cast<SyncTranform*>(c.get()))
                syncAt = index;
            if (dynamic_cast<ACTHero*>(c.get()))
                heroAt = index;
            ++index;
        }
    engine::NetworkWriter sync, ready, state, spawn, map, destroy;
    sync.WritePackedUInt32(1 | 2 | 4); // position, scale and velocity

    sync.WriteVector3({2.0f, -1.0f, 0.0f});
    sync.WriteVector3({1.0f, 1.0f, 0.0f});
    sync.WriteVector2({1.0f, 0.0f});
    ready.WritePackedUInt32(1);
    ready.WriteBool(true);
    state.WriteNetworkId(kHostHero);
    engine::WriteStateRecord(state, syncAt, sync.data());
    engine::WriteStateRecord(state, heroAt, ready.data());
    spawn.WritePackedUInt32(engine::NetworkAssetId("Role/Hero"));
    spawn.WriteNetworkId(9);
    spawn.WriteByte(0);
    spawn.WriteVector3({3.0f, -1.5f, 0.0f});
    spawn.WriteQuaternion(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::NetworkWriter mapIndex;
    mapIndex.WritePackedUInt32(1);
    mapIndex.WritePackedUInt32(2);
    map.WriteNetworkId(kMap);
    engine::WriteStateRecord(map, 0, mapIndex.data());
    destroy.WriteNetworkId(9);
    const std::uint32_t them = kHostHero, me = kClientHero;
    return {
        Input({Message(engine::NetworkMessageType::UpdateVars, state)}),
        Input({Rpc(Actor::kRpcSetDeriction, them, -1), Rpc(ACTHero::kRpcJump, them)}),
        Input({Rpc(ACTHero::kRpcTakeDamage, me, 40, glm::vec2(2.0f, 4.0f)),
               Rpc(ACTHero::kRpcTakeBigDamage, me, 80, glm::vec2(3.0f, 8.0f))}),
        Input({Rpc(ActorDataBase::kRpcCostHP, them, 10), Rpc(ActorDataBase::kRpcCostMP, them, 30),
               Rpc(ActorDataBase::kRpcAddHP, me, 100), Rpc(ActorDataBase::kRpcAddMP, me, 4),
               Rpc(ActorDataBase::kRpcReset, me)}),
        Input({Rpc(SupplyManager::kRpcSpawn, kSupplies, glm::vec2(2.0f, -0.6f)),
               Rpc(SupplyManager::kRpcRemoveSupplies, kSupplies, static_cast<int>(0x80010000u))}),
        Input({Rpc(UITimeManager::kRpcCount, kTimer), Message(engine::NetworkMessageType::UpdateVars, map)}),
        Input({Message(engine::NetworkMessageType::ObjectSpawn, spawn),
               Message(engine::NetworkMessageType::ObjectDestroy, destroy)}),
    };
}

void WriteSeeds(const char* folder, const std::vector<Bytes>& seeds)
{
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream out(std::string(folder) + "/seed-" + std::to_string(i), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seeds[i].data()),
                  static_cast<std::streamsize>(seeds[i].size()));
    }
}

Fight& TheFight()
{
    static Fight fight;
    return fight;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("SF_FUZZ_SEEDS")) {
#if defined(SF_FUZZ_AS_HOST)
        WriteSeeds(folder, HostSeeds());
#else
        TheFight();
        engine::NetworkIdentity* them = engine::NetworkManager::Get()->FindIdentity(kHostHero);
        if (!them)
            std::abort();
        WriteSeeds(folder, ClientSeeds(them->gameObject()));
#endif
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TheFight().Handle({data, size});
    return 0;
}
