/*
 * Supports networked components in two ways: it guards and sends remote calls, and it writes and
 * reads synchronised fields. A NetworkCall checks the call in its constructor and takes a writer
 * from the manager only when the checks pass; Send delivers that writer's contents and the
 * destructor gives it back. Fields are declared through InsertSyncVar, which fixes their order,
 * and SerializeSyncVars and DeserializeSyncVars both walk that order, so the two devices must
 * declare the same fields with the same bits. Role questions are passed on to the object's
 * NetworkIdentity.
 */
#include "engine/net/NetworkBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"

#include <algorithm>
#include <cstring>

namespace engine {

// ---------------------------------------------------------------- sending

namespace detail {

NetworkCall::NetworkCall(NetworkBehaviour& sender, std::uint32_t methodId, NetworkCallKind kind,
                         const char* signature)
{
    const NetworkMethod* method = NetworkMethods::Find(methodId);
    const bool isCommand = kind == NetworkCallKind::Command;
    const char* what = isCommand ? "Command" : "Client call";
    // A wrong id or kind is a mistake in the program, so it asserts; where asserts are compiled
    // out, the return still keeps the call from being sent.
    if (!method || method->kind != kind) {
        Debug::LogError(std::string(what) + " " + NetworkMethods::NameOf(methodId) +
                        " is not registered as one; nothing is sent.");
        assert(false && "unregistered network method");
        return;
    }
    // A registered signature of "*" accepts any argument types; otherwise the two texts must match
    // exactly.
    if (method->signature != "*" && method->signature != signature) {
        Debug::LogError(std::string(what) + " " + method->name + " takes (" + method->signature +
                        ") but was sent (" + signature + "); nothing is sent.");
        assert(false && "network method sent with the wrong argument types");
        return;
    }
    NetworkManager* net = NetworkManager::Get();
    if (isCommand && !(net && net->isClientActive())) {
        Debug::LogError("Command " + method->name + " called without an active client; nothing is sent.");
        return;
    }
    if (!isCommand && !(net && net->isServerActive())) {
        Debug::LogError("Client call " + method->name + " called without an active server; nothing is sent.");
        return;
    }
    NetworkIdentity* identity = sender.identity();
    if (!identity || identity->netId() == 0) {
        Debug::LogError(std::string(what) + " " + method->name + " called on '" + sender.gameObject().name() +
                        "', which is not a spawned network object; nothing is sent.");
        return;
    }
    // The host passes without authority; a client needs authority or an object that is open to any
    // client.
    if (isCommand && !identity->isServer() && !identity->hasAuthority() &&
        !identity->acceptsCommandsFromAnyClient()) {
        Debug::LogWarning("Command " + method->name + " for '" + sender.gameObject().name() +
                          "' is not sent: this device has no authority over it.");
        return;
    }
    if (!isCommand && !identity->isServer()) {
        Debug::LogError("Client call " + method->name + " called on '" + sender.gameObject().name() +
                        "', which the host does not know; nothing is sent.");
        return;
    }
    m_net = net;
    m_identity = identity;
    m_method = method;
    // Acquired last, so that a refused call holds no writer: Send requires m_payload, and the
    // destructor releases only when it is set.
    m_payload = &net->AcquireWriter();
}

NetworkCall::~NetworkCall()
{
    if (m_payload)
        m_net->ReleaseWriter();
}

void NetworkCall::Send()
{
    assert(m_payload);
    if (m_method->kind == NetworkCallKind::Command)
        m_net->DeliverCommand(*m_method, *m_identity, *m_payload);
    else
        m_net->DeliverClientRpc(*m_method, *m_identity, *m_payload);
}

} // namespace detail

// ---------------------------------------------------------------- roles

NetworkIdentity* NetworkBehaviour::identity() const
{
    // The lookup is kept once it succeeds; until then each call searches again, so an identity
    // added later is found.
    if (!m_identity)
        m_identity = Ref<NetworkIdentity>(gameObject().GetComponent<NetworkIdentity>());
    return m_identity.Get();
}

std::uint32_t NetworkBehaviour::netId() const
{
    const NetworkIdentity* id = identity();
    return id ? id->netId() : 0;
}

bool NetworkBehaviour::isServer() const
{
    const NetworkIdentity* id = identity();
    return id && id->isServer();
}

bool NetworkBehaviour::isClient() const
{
    const NetworkIdentity* id = identity();
    return id && id->isClient();
}

bool NetworkBehaviour::isLocalPlayer() const
{
    const NetworkIdentity* id = identity();
    return id && id->isLocalPlayer();
}

bool NetworkBehaviour::hasAuthority() const
{
    const NetworkIdentity* id = identity();
    return id && id->hasAuthority();
}

void NetworkBehaviour::RefuseInput(const std::function<std::string()>& line)
{
    // The line comes as a function, so its text need not be built for a drop that is not logged.
    // Without a manager it is logged at once, with no limit.
    if (NetworkManager* net = NetworkManager::Get())
        net->dropLog().Drop(line);
    else
        Debug::LogError(line());
}

NetworkIdentity& NetworkBehaviour::RegisterLocalObject(GameObject& object)
{
    NetworkIdentity* made = object.GetComponent<NetworkIdentity>();
    if (!made)
        made = object.AddComponent<NetworkIdentity>();
    NetworkManager* net = NetworkManager::Get();
    NetworkIdentity* creator = identity();
    // Without an active client, or when the creator has no network id, the object still gets its
    // identity but is not registered.
    if (net && net->isClientActive() && creator && creator->netId() != 0)
        net->RegisterLocalObject(*creator, *made);
    return *made;
}

// ---------------------------------------------------------------- synchronised variables

bool NetworkBehaviour::HostClientActive()
{
    const NetworkManager* net = NetworkManager::Get();
    return net && net->isServerActive() && net->isClientActive();
}

void NetworkBehaviour::InsertSyncVar(SyncVarEntry entry)
{
    // A single bit shares nothing with itself minus one: 4 & 3 is 0, while 6 & 5 is 4 and fails.
    assert(entry.bit != 0 && (entry.bit & (entry.bit - 1)) == 0 &&
           "a synchronised variable has one dirty bit");
    assert((m_declaredBits & entry.bit) == 0 && "two synchronised variables share a dirty bit");
    assert(!FindSyncVar(entry.field) && "a field declared twice");
    m_declaredBits |= entry.bit;
    // Keeps the list sorted by bit: with bits 1 and 4 present, bit 2 goes in before 4. The wire
    // order then does not depend on the order of declaration.
    const auto at = std::find_if(m_syncVars.begin(), m_syncVars.end(),
                                 [&](const SyncVarEntry& e) { return e.bit > entry.bit; });
    m_syncVars.insert(at, std::move(entry));
}

const NetworkBehaviour::SyncVarEntry* NetworkBehaviour::FindSyncVar(const void* field) const
{
    for (const auto& e : m_syncVars)
        if (e.field == field)
            return &e;
    return nullptr;
}

bool NetworkBehaviour::SerializeSyncVars(NetworkWriter& writer, bool initialState) const
{
    if (m_syncVars.empty())
        return false;
    if (initialState) {
        // No mask is written here: the reader takes an initial state to hold each declared field.
        for (const auto& e : m_syncVars)
            e.write(writer);
        return true;
    }
    // Dirty bits without a declared field are masked out: dirty 5 with declared 3 gives mask 1 and
    // one field. A zero mask is still written, and the false result tells the caller that no field
    // followed. The dirty bits are not cleared here.
    const std::uint32_t mask = m_dirtyBits & m_declaredBits;
    writer.WritePackedUInt32(mask);
    for (const auto& e : m_syncVars)
        if (mask & e.bit)
            e.write(writer);
    return mask != 0;
}

bool NetworkBehaviour::DeserializeSyncVars(NetworkReader& reader, bool initialState, bool wholeRecord)
{
    if (m_syncVars.empty())
        return reader.ok();
    std::uint32_t mask = m_declaredBits;
    if (!initialState) {
        mask = reader.ReadPackedUInt32();
        if (!reader.ok())
            return false;
        // A field this component lacks has an unknown length, so nothing after it could be read.
        // Declared bits 3 with a received mask of 4 fail here.
        if (mask & ~m_declaredBits) {
            reader.Fail("a dirty mask with bits this component does not have");
            return false;
        }
    }
    // Check the whole record before a single hook runs.
    NetworkReader probe = reader;
    for (const auto& e : m_syncVars)
        if (mask & e.bit)
            e.skip(probe);
    if (!probe.ok()) {
        reader.Fail(probe.error());
        return false;
    }
    // With wholeRecord false, bytes after the fields are left in the reader for the caller.
    if (wholeRecord && probe.remaining() != 0) {
        reader.Fail("bytes left over after its fields");
        return false;
    }
    for (const auto& e : m_syncVars)
        if (mask & e.bit)
            e.apply(reader, initialState);
    return reader.ok();
}

bool NetworkBehaviour::OnSerialize(NetworkWriter& writer, bool initialState)
{
    return SerializeSyncVars(writer, initialState);
}

void NetworkBehaviour::OnDeserialize(NetworkReader& reader, bool initialState)
{
    // The result is not passed on; a failure stays recorded in the reader.
    DeserializeSyncVars(reader, initialState, true);
}

} // namespace engine
