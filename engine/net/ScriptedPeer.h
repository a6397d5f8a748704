#pragma once
// The far end of an in-memory connection, driven by code: it stands for the
// other device in tests and tools. It reads what this device sent as decoded
// messages and answers with bytes it builds, so one process can play a whole
// exchange between a host and a client:
//
//     auto transport = std::make_unique<engine::MemoryTransport>();
//     engine::ScriptedPeer client(transport->Connect());
//     net.StartHost(std::move(transport));
//     engine.RunFrames(1);                      // the host sees the client, which says Ready
//     client.SendCommand(kCmdAddMP, heroId, 4); // as the other device would
//     engine.RunFrames(1);
//     for (const auto& m : client.Receive()) ... // the host's client calls and spawns
//
// Given to a client device, the peer plays the host (SendSpawn, SendClientRpc,
// SendUpdateVars, ...).

#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkMessages.h"
#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkTraits.h"
#include "engine/net/NetworkWriter.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class ScriptedPeer
{
public:
    // One behaviour's record in a state block.
    struct Record
    {
        std::uint32_t behaviourIndex = 0;
        std::vector<std::uint8_t> bytes;
        static Record Of(std::uint32_t behaviourIndex, const NetworkWriter& w)
        {
            return {behaviourIndex, std::vector<std::uint8_t>(w.data().begin(), w.data().end())};
        }
    };

    // A command or client call; its payload stays in the message it came in.
    struct Call
    {
        std::uint32_t methodId = 0;
        std::uint32_t netId = 0;
        std::span<const std::uint8_t> payload;
        NetworkReader reader() const { return NetworkReader(payload); }
    };

    // An ObjectSpawn (assetId set) or ObjectSpawnScene (sceneId set).
    struct Spawn
    {
        std::uint32_t assetId = 0;
        std::uint32_t sceneId = 0;
        std::uint32_t netId = 0;
        std::uint8_t flags = 0;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::vector<Record> records;
    };

    struct Update
    {
        std::uint32_t netId = 0;
        std::vector<Record> records;
    };

    struct Message
    {
        int channel = 0;
        std::vector<std::uint8_t> bytes; // the whole message, envelope included

        std::uint16_t type() const;
        // The body after the envelope.
        NetworkReader body() const&;
        NetworkReader body() const&& = delete; // it would read a destroyed message
        // Decoded forms; empty when the message is not of that type or is malformed.
        std::optional<Call> call() const;
        std::optional<Spawn> spawn() const;
        std::optional<Update> update() const;
    };

    explicit ScriptedPeer(std::shared_ptr<MemoryLink> link) : m_link(std::move(link)) {}

    // Everything that reached this end since the last call, in order.
    std::vector<Message> Receive();

    void SendRaw(std::span<const std::uint8_t> bytes, int channel = 0);
    void SendMessage(std::uint16_t type, const NetworkWriter& body, int channel = 0);

    template <class... A>
    void SendCommand(std::uint32_t methodId, std::uint32_t netId, const A&... args)
    {
        SendCall(NetworkMessageType::Command, methodId, netId, args...);
    }
    template <class... A>
    void SendClientRpc(std::uint32_t methodId, std::uint32_t netId, const A&... args)
    {
        SendCall(NetworkMessageType::ClientRpc, methodId, netId, args...);
    }
    void SendReady();
    void SendAddPlayer();

    // As the host.
    void SendSpawn(std::uint32_t assetId, std::uint32_t netId, std::uint8_t flags, const glm::vec3& position,
                   const std::vector<Record>& records = {},
                   const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    void SendSpawnScene(std::uint32_t sceneId, std::uint32_t netId, const std::vector<Record>& records = {});
    void SendUpdateVars(std::uint32_t netId, const std::vector<Record>& records);
    void SendDestroy(std::uint32_t netId);

    void Disconnect() { m_link->Disconnect(); }
    bool connected() const { return m_link->connected(); }

private:
    template <class... A>
    void SendCall(std::uint16_t type, std::uint32_t methodId, std::uint32_t netId, const A&... args)
    {
        NetworkWriter w;
        WriteMessageHeader(w, type);
        w.WritePackedUInt32(methodId);
        w.WriteNetworkId(netId);
        (detail::NetworkWrite(w, args), ...);
        SendRaw(w.data());
    }

    std::shared_ptr<MemoryLink> m_link;
};

} // namespace engine
