#pragma once
// One entry of the lobby: the networked object each connected player has while
// the devices wait in the lobby. The host makes it (from the lobby's entry
// template) when the player joins and gives it a slot; the player marks it
// ready, and the lobby starts the match once every entry is ready.
//
// Its state record starts with the layer's part: the slot (one byte) and the
// ready flag (one byte, 1 or 0), in both the initial record and every update;
// the synchronised variables of the subclass follow (NetworkBehaviour.h). A
// record with a slot outside the lobby is refused whole.
//
// Entries live on the lobby's own objects, which survive scene loads, so an
// entry stays spawned while the match is played and the devices come back to
// it. Hooks, on every device:
//   OnClientEnterLobby   the entry has arrived on this device
//   OnClientExitLobby    the devices left the lobby scene for the match
//   OnClientReady(bool)  its ready flag changed (on the host at once)

#include "engine/net/NetworkBehaviour.h"

#include <cstdint>

namespace engine {

class NetworkLobbyManager;

class NetworkLobbyPlayer : public NetworkBehaviour
{
public:
    std::uint8_t slot() const { return m_slot; }
    bool readyToBegin() const { return m_readyToBegin; }

    // From the player's own device: this entry is (not) ready to begin.
    void SendReadyToBeginMessage();
    void SendNotReadyToBeginMessage();
    // From the player's own device: take this entry out of the lobby.
    void RemovePlayer();

    bool OnSerialize(NetworkWriter& writer, bool initialState) override;
    void OnDeserialize(NetworkReader& reader, bool initialState) override;

protected:
    // OnClientEnterLobby has run on this device (a refused copy never enters).
    bool enteredLobby() const { return m_entered; }

    virtual void OnClientEnterLobby() {}
    virtual void OnClientExitLobby() {}
    virtual void OnClientReady(bool /*readyState*/) {}

    void OnStartClient() override;
    void OnDestroy() override;

private:
    friend class NetworkLobbyManager;
    // The host's changes; both mark the entry's state as changed.
    void SetSlot(std::uint8_t slot);
    void SetReady(bool ready);
    void SendReadyState(bool ready);

    // Marks the layer's part of the record as changed (never a variable's bit).
    static constexpr std::uint32_t kLobbyStateBit = 0x80000000u;

    std::uint8_t m_slot = 0;
    bool m_readyToBegin = false;
    bool m_entered = false;
};

} // namespace engine
