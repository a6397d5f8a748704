#pragma once
// The envelope of every message between two devices, the layer's message
// types, and the state block that spawn and update messages carry.
//
// Envelope (one message per transport packet):
//   16-bit length placeholder, always written 0 (the transport keeps packet
//   bounds; a receiver ignores the value)
//   16-bit message type
//   the body of that type
//
// Bodies of the layer's types (field encodings in NetworkWriter.h):
//   2  ClientRpc         packed method id, packed network id, payload
//   3  ObjectSpawn       packed template id, packed network id, spawn flags byte,
//                        position Vector3, rotation quaternion, state block
//   4  ObjectDestroy     packed network id
//   5  Command           packed method id, packed network id, payload
//   8  UpdateVars        packed network id, state block
//   10 ObjectSpawnScene  packed scene id, packed network id, spawn flags byte, state block
//   35 Ready             empty: the client has its scene and wants the world
//   37 AddPlayer         empty: the client asks for its player object
// and the lobby's (NetworkLobbyManager.h):
//   38 RemovePlayer          slot byte: the client takes its lobby entry out
//   39 Scene                 packed build index: the host orders every client into that scene
//   40 animation parameters  the owner's changed controller parameters (NetworkAnimator.h)
//   43 LobbyReadyToBegin     slot byte, ready byte: the entry's owner is (not) ready
//   45 LobbyAddPlayerFailed  empty: the host has no seat for this client
// Types below 48 belong to the layer; 48 and up are free for the game's own
// messages (the lobby's kick is 48).
//
// State block: records up to the end of the message, one for each networked
// behaviour that wrote something, each
//   packed behaviour index (the behaviour's place among the object's
//   NetworkBehaviour components), packed byte count, the behaviour's record.
// The count lets a receiver skip a record it cannot read and go on with the next.

#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkWriter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

struct NetworkMessageType
{
    static constexpr std::uint16_t ClientRpc = 2;
    static constexpr std::uint16_t ObjectSpawn = 3;
    static constexpr std::uint16_t ObjectDestroy = 4;
    static constexpr std::uint16_t Command = 5;
    static constexpr std::uint16_t UpdateVars = 8;
    static constexpr std::uint16_t ObjectSpawnScene = 10;
    static constexpr std::uint16_t Ready = 35;
    static constexpr std::uint16_t AddPlayer = 37;
    static constexpr std::uint16_t RemovePlayer = 38;
    static constexpr std::uint16_t Scene = 39;
    static constexpr std::uint16_t LobbyReadyToBegin = 43;
    static constexpr std::uint16_t LobbyAddPlayerFailed = 45;
    static constexpr std::uint16_t FirstCustom = 48;
};

struct NetworkSpawnFlags
{
    static constexpr std::uint8_t Authority = 1;   // the receiving device owns the object
    static constexpr std::uint8_t LocalPlayer = 2; // it is the receiving device's player object
    static constexpr std::uint8_t All = Authority | LocalPlayer;
};

// Largest message a device sends or accepts.
constexpr std::size_t kMaxNetworkMessageBytes = 0xFFFF;

void WriteMessageHeader(NetworkWriter& w, std::uint16_t type);
// False (and the reader failed) when the packet is too short for a header.
bool ReadMessageHeader(NetworkReader& r, std::uint16_t& type);

struct NetworkStateRecord
{
    std::uint32_t behaviourIndex = 0;
    std::span<const std::uint8_t> bytes;
};

void WriteStateRecord(NetworkWriter& w, std::uint32_t behaviourIndex, std::span<const std::uint8_t> record);
// The next record of a block; false at the end of the block or when it is
// malformed (then the reader has failed).
bool ReadStateRecord(NetworkReader& r, NetworkStateRecord& out);
// True when the rest of the reader is a well-framed state block.
bool IsWellFramedStateBlock(NetworkReader r);

// "Command", "ObjectSpawn", ... or the number, for log lines.
std::string NetworkMessageTypeName(std::uint16_t type);

} // namespace engine
