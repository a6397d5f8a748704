#pragma once
// Carries an Animator's parameters from the copy of a networked object that
// its device owns to the other copies, so that every device plays the same
// clips (a blow, a skill, a knock-down, a death) a frame or two later. It sits
// on the object beside the Animator.
//
// What travels: every bool, int and float parameter whose value differs from
// the value last sent (at first from the controller's defaults, which every
// copy starts from), and every trigger that was set since the last look, even
// one that a transition used up in the same frame (Animator::parameterValue
// counts the sets). A ResetTrigger does not travel; a non-finite float is not
// sent.
//
// When: once a frame at most, in LateUpdate, after the animation phase, so
// that a message holds what the owner's controller saw that frame, the values
// its animation events set included; and only when something changed: a
// fighter that stands still sends nothing. A frame's changes go as one
// message on channel 0, reliable and in order, so no trigger is lost and a
// receiver sees them in the owner's order.
//
// Who sends: the copy with authority (a client's own fighter; on the host its
// own fighter and the objects no client owns), once its device's client is
// connected. A client sends to the host; the host sets the parameters on its
// copy and passes the message on, unchanged, to every other ready client. The
// host's own changes go to every ready client. A receiver sets the values
// through the Animator, so they take effect at its next evaluation, as the
// owner's did.
//
// Wire format, the layer's message type 40 (kParametersMessage), after the
// envelope (NetworkMessages.h):
//   packed network id of the object
//   one or more entries, to the end of the message, parameter indices
//   strictly increasing:
//     packed (index * 4 + kind): kind 0 bool, 1 int, 2 float, 3 trigger
//     the value: a bool one byte, an int packed (its 32-bit pattern), a float
//     four bytes; a trigger has none
// An index is the parameter's place in the controller's list: both devices
// build the object from the same template and so run the same controller.
// A walking fighter's "move" is 7 bytes with the envelope; a jump's float 10.
//
// What a receiver checks, the whole message before it sets anything: the
// object exists and has an enabled NetworkAnimator beside an Animator with a
// controller; on the host the sending connection owns the object, on a client
// the object is not this device's own; every entry names a parameter of that
// controller, with the parameter's kind, after the entry before it; every
// value is in its form (a bool 0 or 1, a finite float). Anything else is
// dropped with a line in the log (under a flood, no more than NetworkDropLog
// lets through in a second).
//
// A copy made after its owner has changed parameters starts from the defaults
// and catches up with the next changes; a versus match makes both fighters
// before either can act.

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkWriter.h"

#include <cstdint>
#include <vector>

namespace engine {

class NetworkConnection;
class NetworkDropLog;
class NetworkReader;

class NetworkAnimator final : public NetworkBehaviour
{
public:
    static constexpr std::uint16_t kParametersMessage = 40;

    Animator* animator() const { return m_animator.Get(); }

protected:
    void Awake() override;
    // Installs this device's handlers of kParametersMessage.
    void OnStartClient() override;
    void LateUpdate() override;

private:
    // Writes the entries of what changed since the last look into m_message
    // (after the network id) and takes them as sent; false when nothing did.
    bool WriteChanges();
    void Send();

    // A received message, whoever sent it: `from` is the sending client on
    // the host, null on a client.
    static void Receive(NetworkReader& body, const NetworkConnection* from, NetworkDropLog& drops);
    // Why the entries cannot be set on `controller`, or null when they can.
    static const char* CheckEntries(NetworkReader entries, const AnimatorController& controller);
    void SetEntries(NetworkReader& entries);
    void Relay(const NetworkReader& body, int fromConnection);

    Ref<Animator> m_animator;
    // The controller the values below are of; they start again with a new one.
    const AnimatorController* m_controller = nullptr;
    std::vector<Animator::ParameterValue> m_sent;
    NetworkWriter m_message; // kept, so that a frame's send does not allocate
};

} // namespace engine
