/*
 * Compares the Animator's parameters with the values last sent and turns the differences into one
 * message; an arriving message is checked in full, applied to the matching copy and, on the host,
 * relayed. LateUpdate calls WriteChanges and then Send, while arrivals enter through the static
 * Receive, which finds the object by its id and runs CheckEntries, SetEntries and Relay in that
 * order. SetEntries checks nothing itself, so CheckEntries has to pass first. Own sends and relays
 * build their bytes in the same m_message, which is cleared before each use.
 */
#include "engine/net/NetworkAnimator.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkConnection.h"
#include "engine/net/NetworkDetail.h"
#include "engine/net/NetworkDropLog.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkReader.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

using detail::ConnectionName;
using detail::QuotedName;

// The kind an entry carries in the low two bits of its head.
std::uint32_t KindOf(AnimatorParameterType type)
{
    switch (type) {
    case AnimatorParameterType::Bool:
        return 0;
    case AnimatorParameterType::Int:
        return 1;
    case AnimatorParameterType::Float:
        return 2;
    case AnimatorParameterType::Trigger:
        return 3;
    }
    return 0;
}

// Index and kind share one number: parameter 5, a float, gives 5 * 4 + 2 = 22, and the receiver
// gets back 22 / 4 = 5 and 22 % 4 = 2.
std::uint32_t EntryHead(std::size_t index, AnimatorParameterType type)
{
    return static_cast<std::uint32_t>(index) * 4 + KindOf(type);
}

std::string SenderName(const NetworkConnection* from) { return from ? ConnectionName(*from) : "the host"; }

std::string ObjectName(const NetworkIdentity& identity)
{
    return QuotedName(identity) + " (network id " + std::to_string(identity.netId()) + ")";
}

} // namespace

void NetworkAnimator::Awake() { m_animator = GetComponent<Animator>(); }

// ---------------------------------------------------------------- sending

void NetworkAnimator::LateUpdate()
{
    NetworkManager* net = NetworkManager::Get();
    const Animator* animator = m_animator.Get();
    // WriteChanges and Send use the manager, the animator and its controller unchecked, so these
    // tests must come first. With an id of 0 the object is not spawned and no receiver could find
    // it.
    if (!net || !net->isConnected() || !animator || !animator->controller() || netId() == 0 ||
        !hasAuthority())
        return;
    if (WriteChanges())
        Send();
}

bool NetworkAnimator::WriteChanges()
{
    const Animator& animator = *m_animator;
    const AnimatorController* controller = animator.controller();
    const auto& params = controller->parameters();
    // Every copy starts from the controller's defaults.
    if (controller != m_controller) {
        // m_sent runs parallel to the parameter list, so a new controller needs a new baseline;
        // without it, index i would compare unrelated parameters or run past the end. The trigger
        // count starts at 0, so sets made before this first look are still sent.
        m_controller = controller;
        m_sent.clear();
        for (const AnimatorParameter& p : params)
            m_sent.push_back({p.intValue, p.floatValue, 0});
    }
    m_message.Clear();
    m_message.WriteNetworkId(netId());
    // The id alone is not worth sending: whatever is written past this size is an entry.
    const std::size_t empty = m_message.size();
    for (std::size_t i = 0; i < params.size(); ++i) {
        const Animator::ParameterValue& now = animator.parameterValue(static_cast<int>(i));
        Animator::ParameterValue& sent = m_sent[i];
        const AnimatorParameterType type = params[i].type;
        switch (type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Int:
            if (now.i == sent.i)
                continue;
            m_message.WritePackedUInt32(EntryHead(i, type));
            if (type == AnimatorParameterType::Bool)
                m_message.WriteBool(now.i != 0);
            else
                m_message.WriteInt(now.i);
            break;
        case AnimatorParameterType::Float:
            // A receiver refuses a float that is not finite; it would never be taken.
            if (now.f == sent.f || !std::isfinite(now.f))
                continue;
            m_message.WritePackedUInt32(EntryHead(i, type));
            m_message.WriteFloat(now.f);
            break;
        case AnimatorParameterType::Trigger:
            // The count is compared, not a flag, so a trigger already used up still shows. Going
            // from 3 sets to 5 writes one entry, not two.
            if (now.sets == sent.sets)
                continue;
            m_message.WritePackedUInt32(EntryHead(i, type));
            break;
        }
        // A skipped float does not get here, so a NaN or infinity leaves the old value in place
        // and the next finite one is compared with what was last sent.
        sent = now;
    }
    return m_message.size() > empty;
}

void NetworkAnimator::Send()
{
    NetworkManager& net = *NetworkManager::Get();
    if (!net.isServerActive()) {
        net.SendToServer(kParametersMessage, m_message);
        return;
    }
    for (const auto& c : net.connections())
        if (!c->isLocal() && c->isReady())
            net.SendToClient(c->connectionId(), kParametersMessage, m_message);
}

// ---------------------------------------------------------------- receiving

void NetworkAnimator::OnStartClient()
{
    NetworkManager* net = NetworkManager::Get();
    if (!net)
        return;
    // One handler a device serves every object; each keeps its own count of dropped lines.
    net->SetLayerServerHandler(
        kParametersMessage, [drops = NetworkDropLog()](NetworkConnection& from, NetworkReader& body) mutable {
            // Receive is static and the handlers capture no object, so they do not depend on the
            // component that installed them staying alive.
            Receive(body, &from, drops);
        });
    net->SetLayerClientHandler(kParametersMessage, [drops = NetworkDropLog()](NetworkReader& body) mutable {
        Receive(body, nullptr, drops);
    });
}

void NetworkAnimator::Receive(NetworkReader& body, const NetworkConnection* from, NetworkDropLog& drops)
{
    drops.Tick(Engine::Current().time().unscaledTime);
    // The body stays whole for the relay; a refusal is logged here, not as unreadable.
    NetworkReader r = body;
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.ok()) {
        drops.Drop([&] {
            return "Network: dropped animation parameters from " + SenderName(from) +
                   ": too short for the object's id.";
        });
        return;
    }
    const NetworkManager* net = NetworkManager::Get();
    NetworkIdentity* identity = net ? net->FindIdentity(netId) : nullptr;
    if (!identity) {
        drops.Drop([&] {
            return "Network: dropped animation parameters from " + SenderName(from) +
                   ": no object has network id " + std::to_string(netId) + ".";
        });
        return;
    }
    // The component is looked up on the addressed object, not on the one that installed the
    // handler, since a single handler serves them all.
    NetworkAnimator* sync = identity->gameObject().GetComponent<NetworkAnimator>();
    Animator* animator = sync ? sync->animator() : nullptr;
    if (!sync || !sync->isActiveAndEnabled() || !animator || !animator->controller()) {
        drops.Drop([&] {
            return "Network: dropped animation parameters for " + ObjectName(*identity) + " from " +
                   SenderName(from) + ": it has no animation sync switched on.";
        });
        return;
    }
    // `from` is set only on the host. Ownership is settled before the entries are looked at, so a
    // client cannot animate an object that another one owns.
    if (from && identity->ownerConnectionId() != from->connectionId()) {
        drops.Drop([&] {
            return "Network: refused animation parameters for " + ObjectName(*identity) + " from " +
                   SenderName(from) + ", which does not own it.";
        });
        return;
    }
    if (!from && identity->hasAuthority()) {
        drops.Drop([&] {
            return "Network: dropped animation parameters for " + ObjectName(*identity) +
                   " from the host: this device animates it itself.";
        });
        return;
    }
    // CheckEntries takes its reader by value, so r still stands at the first entry when SetEntries
    // starts.
    if (const char* why = CheckEntries(r, *animator->controller())) {
        drops.Drop([&] {
            return "Network: dropped animation parameters for " + ObjectName(*identity) + " from " +
                   SenderName(from) + ": " + why + ".";
        });
        return;
    }
    // Setting and relaying both come after the last check, so a refused message neither changes
    // this copy nor travels on.
    sync->SetEntries(r);
    if (from)
        sync->Relay(body, from->connectionId());
}

const char* NetworkAnimator::CheckEntries(NetworkReader r, const AnimatorController& controller)
{
    const auto& params = controller.parameters();
    if (r.remaining() == 0)
        return "it sets nothing";
    std::size_t next = 0; // the lowest index the next entry may name
    while (r.remaining() > 0) {
        const std::uint32_t head = r.ReadPackedUInt32();
        if (!r.ok())
            return r.error();
        const std::size_t index = head / 4;
        if (index >= params.size())
            return "an entry names a parameter its controller does not have";
        // After index 1, next is 2, so a second entry for index 1 fails too: duplicates are
        // refused along with wrong order.
        if (index < next)
            return "its entries are not in the order of the parameters";
        next = index + 1;
        const AnimatorParameterType type = params[index].type;
        if (head % 4 != KindOf(type))
            return "an entry's kind is not its parameter's";
        // The values are thrown away; reading them shows whether each is in its form and moves on
        // to the next head.
        switch (type) {
        case AnimatorParameterType::Bool:
            r.ReadBool();
            break;
        case AnimatorParameterType::Int:
            r.ReadInt();
            break;
        case AnimatorParameterType::Float:
            r.ReadFloat();
            break;
        case AnimatorParameterType::Trigger:
            break;
        }
        if (!r.ok())
            return r.error();
    }
    return nullptr;
}

void NetworkAnimator::SetEntries(NetworkReader& entries)
{
    Animator& animator = *m_animator;
    const auto& params = animator.controller()->parameters();
    while (entries.remaining() > 0) {
        // The index is used unchecked, which holds only because CheckEntries has passed these
        // bytes against this same controller. Dividing by 4 drops the kind; the parameter's own
        // type picks the read.
        const AnimatorParameter& p = params[entries.ReadPackedUInt32() / 4];
        switch (p.type) {
        case AnimatorParameterType::Bool:
            animator.SetBool(p.name, entries.ReadBool());
            break;
        case AnimatorParameterType::Int:
            animator.SetInteger(p.name, entries.ReadInt());
            break;
        case AnimatorParameterType::Float:
            animator.SetFloat(p.name, entries.ReadFloat());
            break;
        case AnimatorParameterType::Trigger:
            animator.SetTrigger(p.name);
            break;
        }
    }
}

void NetworkAnimator::Relay(const NetworkReader& body, int fromConnection)
{
    NetworkManager& net = *NetworkManager::Get();
    m_message.Clear();
    // Receive read from a copy, so the rest of body is still the id and the entries, byte for byte
    // as the sender wrote them.
    m_message.WriteBytes(body.rest());
    // The sender is left out: it already has these values and, having authority, would drop them.
    for (const auto& c : net.connections())
        if (!c->isLocal() && c->isReady() && c->connectionId() != fromConnection)
            net.SendToClient(c->connectionId(), kParametersMessage, m_message);
}

} // namespace engine
