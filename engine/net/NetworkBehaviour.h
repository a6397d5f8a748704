#pragma once
// Base of every networked component. It reaches the object's NetworkIdentity,
// sends the commands and client calls of its class, and keeps its
// synchronised variables.
//
// Sending a command (SendCommand), as every device does it:
//   1. no client running on this device (single play, or the layer stopped):
//      log an error, send nothing;
//   2. this copy is the host's: run the host handler at once, no message;
//   3. otherwise send the command on the class's channel to the host, which
//      runs it on its copy if its server is running and the sending client
//      owns the object (or the object takes commands from any client).
//   A client does not send commands for objects it has no authority over.
//
// Sending a client call (SendClientRpc):
//   1. no server running on this device: log an error, send nothing;
//   2. otherwise send it to every ready client, then run it on the host's own
//      client at once; each client runs it if its client is running.
//
// Synchronised variables are fields declared with SyncVar(bit, field[, hook])
// in the constructor, one dirty bit each, and set through SetSyncVar. On the
// host, with its own client active, SetSyncVar runs the change hook first
// (guarded against re-entry: a hook that sets the same field stores it without
// running again), then stores the value and sets the dirty bit if it differs
// from the value before the hook ran. Elsewhere it only stores and marks.
// The layer sends state records of dirty components every sendInterval.
//
// State records (the default OnSerialize / OnDeserialize):
//   initial (a copy is made on a client): every field in dirty-bit order, no
//     mask; the reader stores the values without running hooks;
//   update: the dirty mask (packed uint32), then the fields whose bits are set,
//     in bit order; with no bit set it is the mask alone and reports that it
//     wrote nothing. The reader passes each field to its hook, then stores it.
// A record is checked whole before any field is applied. A component with no
// synchronised variables writes and reads nothing.

#include "engine/core/Component.h"
#include "engine/net/NetworkMethods.h"
#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkTraits.h"
#include "engine/net/NetworkWriter.h"

#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class NetworkIdentity;
class NetworkManager;
class NetworkBehaviour;

namespace detail {
// One command or client call being sent: checks the sending rules, lends a
// payload writer, then delivers.
class NetworkCall
{
public:
    NetworkCall(NetworkBehaviour& sender, std::uint32_t methodId, NetworkCallKind kind,
                const char* signature);
    ~NetworkCall();
    NetworkCall(const NetworkCall&) = delete;
    NetworkCall& operator=(const NetworkCall&) = delete;

    explicit operator bool() const { return m_payload != nullptr; }
    NetworkWriter& payload() { return *m_payload; }
    void Send();

private:
    NetworkManager* m_net = nullptr;
    NetworkIdentity* m_identity = nullptr;
    const NetworkMethod* m_method = nullptr;
    NetworkWriter* m_payload = nullptr;
};
} // namespace detail

class NetworkBehaviour : public Component
{
public:
    // The identity on this object (null when it has none).
    NetworkIdentity* identity() const;
    std::uint32_t netId() const;
    bool isServer() const;
    bool isClient() const;
    bool isLocalPlayer() const;
    bool hasAuthority() const;

    // State records; see the header comment. Returns whether it wrote anything.
    virtual bool OnSerialize(NetworkWriter& writer, bool initialState);
    virtual void OnDeserialize(NetworkReader& reader, bool initialState);

    std::uint32_t syncVarDirtyBits() const { return m_dirtyBits; }
    void SetDirtyBit(std::uint32_t bits) { m_dirtyBits |= bits; }
    void ClearAllDirtyBits() { m_dirtyBits = 0; }

protected:
    NetworkBehaviour() = default;

    // When the host spawns the object (before OnStartClient on the host).
    virtual void OnStartServer() {}
    // When this device's client has the object (on the host too).
    virtual void OnStartClient() {}
    // When the object becomes this device's player object.
    virtual void OnStartLocalPlayer() {}

    template <class... A>
    void SendCommand(std::uint32_t methodId, const A&... args)
    {
        detail::NetworkCall call(*this, methodId, NetworkCallKind::Command, detail::NetworkSignature<A...>());
        if (!call)
            return;
        (detail::NetworkWrite(call.payload(), args), ...);
        call.Send();
    }

    template <class... A>
    void SendClientRpc(std::uint32_t methodId, const A&... args)
    {
        detail::NetworkCall call(*this, methodId, NetworkCallKind::ClientRpc,
                                 detail::NetworkSignature<A...>());
        if (!call)
            return;
        (detail::NetworkWrite(call.payload(), args), ...);
        call.Send();
    }

    // Declares a synchronised variable (call from the constructor). The bit is
    // a single bit; fields are written in bit order.
    template <class T>
    void SyncVar(std::uint32_t dirtyBit, T& field)
    {
        AddSyncVar<T>(dirtyBit, field, {});
    }
    template <class T, class C, class Arg>
    void SyncVar(std::uint32_t dirtyBit, T& field, void (C::*hook)(Arg))
    {
        C* self = static_cast<C*>(this);
        AddSyncVar<T>(dirtyBit, field, [self, hook](const T& v) { (self->*hook)(v); });
    }

    // The synchronised variable's property setter.
    template <class T>
    void SetSyncVar(T& field, const T& value)
    {
        const SyncVarEntry* e = FindSyncVar(&field);
        assert(e && "SetSyncVar on a field that was not declared with SyncVar");
        const T newValue = value; // the hook may change what `value` refers to
        const bool changed = !(field == newValue);
        if (e && e->hook && HostClientActive() && !m_inSyncVarHook) {
            m_inSyncVarHook = true;
            e->hook(&newValue);
            m_inSyncVarHook = false;
        }
        field = newValue;
        if (e && changed)
            SetDirtyBit(e->bit);
    }

    // The records of the declared variables, for overrides that add their own
    // state. wholeRecord: nothing may follow the variables (the default).
    bool SerializeSyncVars(NetworkWriter& writer, bool initialState) const;
    bool DeserializeSyncVars(NetworkReader& reader, bool initialState, bool wholeRecord = false);

    // Refuses what a peer sent with a log line, under the layer's limit of
    // lines a second (NetworkDropLog.h); line() makes the text.
    static void RefuseInput(const std::function<std::string()>& line);

    // Gives an object that every device makes itself, in the same order (a
    // pickup each device creates on the same client call), the same network id
    // on every device, so that object references to it resolve. Adds a
    // NetworkIdentity when the object has none. Does nothing while the layer is
    // inactive or this behaviour's object is not spawned.
    NetworkIdentity& RegisterLocalObject(GameObject& object);

private:
    friend class NetworkReplicator; // the start hooks
    friend class detail::NetworkCall;

    struct SyncVarEntry
    {
        std::uint32_t bit = 0;
        const void* field = nullptr;
        std::function<void(NetworkWriter&)> write;
        std::function<void(NetworkReader&)> skip;
        std::function<void(NetworkReader&, bool initialState)> apply;
        std::function<void(const void*)> hook; // empty when the variable has none
    };

    template <class T>
    void AddSyncVar(std::uint32_t bit, T& field, std::function<void(const T&)> hook)
    {
        SyncVarEntry e;
        e.bit = bit;
        e.field = &field;
        e.write = [&field](NetworkWriter& w) { NetworkType<T>::Write(w, field); };
        e.skip = [](NetworkReader& r) { (void)NetworkType<T>::Read(r); };
        e.apply = [&field, hook](NetworkReader& r, bool initialState) {
            T v = NetworkType<T>::Read(r);
            if (!initialState && hook)
                hook(v);
            field = std::move(v);
        };
        if (hook)
            e.hook = [hook](const void* v) { hook(*static_cast<const T*>(v)); };
        InsertSyncVar(std::move(e));
    }
    void InsertSyncVar(SyncVarEntry entry);
    const SyncVarEntry* FindSyncVar(const void* field) const;
    static bool HostClientActive();

    std::vector<SyncVarEntry> m_syncVars; // in bit order
    std::uint32_t m_declaredBits = 0;
    std::uint32_t m_dirtyBits = 0;
    bool m_inSyncVarHook = false;
    mutable Ref<NetworkIdentity> m_identity;
};

} // namespace engine
