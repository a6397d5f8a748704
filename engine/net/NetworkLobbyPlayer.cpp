/*
 * Carries one player's slot and ready flag between devices. A client only asks: SendReadyState
 * messages the host, whose lobby manager calls SetReady, and the changed flag returns through
 * OnSerialize and OnDeserialize.
 */
#include "engine/net/NetworkLobbyPlayer.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkLobbyManager.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkMessages.h"

namespace engine {

void NetworkLobbyPlayer::SendReadyToBeginMessage() { SendReadyState(true); }

void NetworkLobbyPlayer::SendNotReadyToBeginMessage() { SendReadyState(false); }

// Leaves m_readyToBegin alone; the host decides.
void NetworkLobbyPlayer::SendReadyState(bool ready)
{
    NetworkManager* net = NetworkManager::Get();
    if (!net || !net->isClientActive()) {
        Debug::LogError("Lobby: a ready message needs a running client; nothing is sent.");
        return;
    }
    NetworkWriter body;
    body.WriteByte(m_slot);
    body.WriteBool(ready);
    net->SendToServer(NetworkMessageType::LobbyReadyToBegin, body);
}

void NetworkLobbyPlayer::RemovePlayer()
{
    NetworkManager* net = NetworkManager::Get();
    if (!net || !net->isClientActive() || !isLocalPlayer())
        return;
    NetworkWriter body;
    body.WriteByte(m_slot);
    net->SendToServer(NetworkMessageType::RemovePlayer, body);
}

void NetworkLobbyPlayer::SetSlot(std::uint8_t slot)
{
    // Slot 0 is the default and marks nothing, but OnSerialize writes the slot in every record
    // anyway.
    if (m_slot != slot)
        SetDirtyBit(kLobbyStateBit);
    m_slot = slot;
}

void NetworkLobbyPlayer::SetReady(bool ready)
{
    // A repeated press neither marks the state nor runs the hook.
    if (m_readyToBegin == ready)
        return;
    m_readyToBegin = ready;
    SetDirtyBit(kLobbyStateBit);
    OnClientReady(ready);
}

bool NetworkLobbyPlayer::OnSerialize(NetworkWriter& writer, bool initialState)
{
    // OnDeserialize reads in this same order; change both together.
    writer.WriteByte(m_slot);
    writer.WriteBool(m_readyToBegin);
    SerializeSyncVars(writer, initialState);
    return true;
}

void NetworkLobbyPlayer::OnDeserialize(NetworkReader& reader, bool initialState)
{
    // Held in locals, so a refused record changes neither member.
    const std::uint8_t slot = reader.ReadByte();
    const bool ready = reader.ReadBool();
    if (!reader.ok())
        return;
    const NetworkLobbyManager* lobby = NetworkLobbyManager::singleton();
    const int slots = lobby ? lobby->maxPlayers : 0;
    // With maxPlayers 2, slots 0 and 1 pass and 2 fails; without a lobby every slot fails.
    if (slot >= slots) {
        reader.Fail("a lobby slot outside the lobby");
        return;
    }
    // The variables are checked whole before the layer's part is taken.
    if (!DeserializeSyncVars(reader, initialState, true))
        return;
    m_slot = slot;
    if (m_readyToBegin != ready) {
        m_readyToBegin = ready;
        // The first record sets a starting value, not a change.
        if (!initialState)
            OnClientReady(ready);
    }
}

void NetworkLobbyPlayer::OnStartClient()
{
    if (m_entered)
        return;
    m_entered = true;
    if (NetworkLobbyManager* lobby = NetworkLobbyManager::singleton())
        lobby->EntryEntered(*this);
    OnClientEnterLobby();
}

void NetworkLobbyPlayer::OnDestroy()
{
    // Told before the base teardown, because EntryGone still reads the entry's identity.
    if (NetworkLobbyManager* lobby = NetworkLobbyManager::singleton())
        lobby->EntryGone(*this);
    NetworkBehaviour::OnDestroy();
}

} // namespace engine
