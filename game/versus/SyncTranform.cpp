/*
 * Carries a fighter's position, scale and velocity from the device that steers it to the copies
 * that follow. FixedUpdate reports through commands, whose handlers check each value and store it
 * in a synchronised variable; OnDeserialize puts arriving state records through the same checks.
 * Update then moves the copy toward the stored values. The m_received bits join the two halves: an
 * accepted command or record sets them, and LerpTransform leaves a property alone until its bit is
 * set.
 */
#include "game/versus/SyncTranform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkMethods.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The lambda runs during static initialisation and registers the handlers under the same ids that
// SetMyTransform passes to SendCommand. The bool exists only to give it something to initialise.
[[maybe_unused]] const bool s_net = [] {
    engine::NetworkClass<SyncTranform>("SyncTranform")
        .Command(SyncTranform::kCmdProvidePositionToServer, "CmdProvidePositionToServer",
                 &SyncTranform::CmdProvidePositionToServer)
        .Command(SyncTranform::kCmdProvideScaleToServer, "CmdProvideScaleToServer",
                 &SyncTranform::CmdProvideScaleToServer)
        .Command(SyncTranform::kCmdProvideVelocityToServer, "CmdProvideVelocityToServer",
                 &SyncTranform::CmdProvideVelocityToServer);
    return true;
}();

// The limit itself passes. A NaN fails, because <= with a NaN is false.
bool Within(float v, float limit) { return std::abs(v) <= limit; }

// Like the two checks below, returns null for an acceptable value and otherwise the reason, a
// literal that stays valid for the log or the reader.
const char* PositionRefusal(const glm::vec3& p)
{
    const float m = SyncTranform::kMaxCoordinate;
    return Within(p.x, m) && Within(p.y, m) && Within(p.z, m) ? nullptr : "a position far off the street";
}

// The x sign is the facing; z is free (a fighter's is 0) but not huge.
const char* ScaleRefusal(const glm::vec3& s)
{
    // Compares the size without the sign, so a scale of -1 passes as 1 does, while 0 and 0.005
    // fall below kMinScale.
    const auto across = [](float v) {
        return std::abs(v) >= SyncTranform::kMinScale && std::abs(v) <= SyncTranform::kMaxScale;
    };
    return across(s.x) && across(s.y) && Within(s.z, SyncTranform::kMaxScale)
               ? nullptr
               : "a scale that would shrink the fighter to nothing or blow it up";
}

// Limits each axis by itself: (1000, 1000) passes although its length is about 1414.
const char* VelocityRefusal(const glm::vec2& v)
{
    const float m = SyncTranform::kMaxSpeed;
    return Within(v.x, m) && Within(v.y, m) ? nullptr : "a speed no fighter reaches";
}

std::string Text(const glm::vec3& v)
{
    // %g prints at most six significant digits, so three floats fit with room to spare.
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

std::string Text(const glm::vec2& v)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

} // namespace

// OnDeserialize tests these same bits and reads the values in this order; change both together.
SyncTranform::SyncTranform()
{
    SyncVar(kPosBit, syncPos);
    SyncVar(kScaleBit, syncScale);
    SyncVar(kVelocityBit, syncVelocity);
}

void SyncTranform::Awake()
{
    myTransform = &transform();
    myRigidbody = GetComponent<engine::Rigidbody2D>();
    lerpRate = normalLerpRate;
}

// Awake has set myTransform by now, which both loops use without a null check.
void SyncTranform::Start() { isCanSync = true; }

void SyncTranform::FixedUpdate()
{
    if (isCanSync)
        SetMyTransform();
}

void SyncTranform::Update()
{
    if (isCanSync)
        LerpTransform();
}

// ---------------------------------------------------------------- reporting

void SyncTranform::SetMyTransform()
{
    const engine::NetworkManager* net = engine::NetworkManager::Get();
    if (!net || !net->isClientActive() || !isLocalPlayer())
        return;
    const glm::vec3 pos = myTransform->position();
    // lastPos changes only when a report is sent, so slow movement adds up: a step of 0.03 is held
    // back, and a second one makes 0.06 and goes out.
    if (isSyncPosition && glm::distance(glm::vec2(lastPos), glm::vec2(pos)) > threshold) {
        SendCommand(kCmdProvidePositionToServer, pos);
        lastPos = pos;
    }
    if (isSyncScale)
        SendCommand(kCmdProvideScaleToServer, myTransform->localScale());
    if (isSyncRigidbody) {
        const engine::Rigidbody2D* body = myRigidbody.Get();
        // A hero without a body reports zero velocity.
        SendCommand(kCmdProvideVelocityToServer, body ? body->velocity() : glm::vec2(0.0f));
    }
}

// ---------------------------------------------------------------- the host's handlers

template <class V>
void SyncTranform::Refuse(const char* command, const V& value, const char* why)
{
    m_drops.Tick(engine::Time::unscaledTime());
    // The text is put together inside the lambda, so that work is done only if Drop calls it.
    m_drops.Drop([&] {
        return std::string("Network: refused ") + command + " " + Text(value) + " for '" +
               gameObject().name() + "': " + why + ".";
    });
}

// A refused value returns before anything is stored, so the copy goes on following the last
// accepted one. The scale and velocity handlers work the same way.
void SyncTranform::CmdProvidePositionToServer(glm::vec3 pos)
{
    if (const char* why = PositionRefusal(pos)) {
        Refuse("CmdProvidePositionToServer", pos, why);
        return;
    }
    SetSyncVar(syncPos, pos);
    m_received |= kPosBit;
}

void SyncTranform::CmdProvideScaleToServer(glm::vec3 scale)
{
    if (const char* why = ScaleRefusal(scale)) {
        Refuse("CmdProvideScaleToServer", scale, why);
        return;
    }
    SetSyncVar(syncScale, scale);
    m_received |= kScaleBit;
}

void SyncTranform::CmdProvideVelocityToServer(glm::vec2 v)
{
    if (const char* why = VelocityRefusal(v)) {
        Refuse("CmdProvideVelocityToServer", v, why);
        return;
    }
    SetSyncVar(syncVelocity, v);
    m_received |= kVelocityBit;
}

// ---------------------------------------------------------------- following

void SyncTranform::LerpTransform()
{
    if (isLocalPlayer())
        return;
    const float dt = engine::Time::deltaTime();
    if (isSyncPosition && (m_received & kPosBit)) {
        // At 60 frames a second t is 6 / 60 = 0.1, a tenth of the remaining gap each frame. The
        // cap stops a frame longer than 1/6 s from overshooting the target.
        const float t = std::min(dt * lerpRate, 1.0f);
        myTransform->SetPosition(glm::mix(myTransform->position(), syncPos, t));
    }
    // Set at once because easing from facing 1 to -1 would pass through a width of zero.
    if (isSyncScale && (m_received & kScaleBit))
        myTransform->SetLocalScale(syncScale);
    engine::Rigidbody2D* body = myRigidbody.Get();
    if (isSyncRigidbody && body && (m_received & kVelocityBit)) {
        // At 60 frames a second this closes a third of the gap; the cap takes hold from frames of
        // 0.05 s.
        const float t = std::min(dt * lerpVelocity, 1.0f);
        body->SetVelocity(glm::mix(body->velocity(), syncVelocity, t));
    }
}

// ---------------------------------------------------------------- state records

void SyncTranform::OnDeserialize(engine::NetworkReader& reader, bool initialState)
{
    constexpr std::uint32_t all = kPosBit | kScaleBit | kVelocityBit;
    // Read the values once to check them; DeserializeSyncVars checks the framing.
    engine::NetworkReader probe = reader;
    // An initial record has no mask in front of its values. Otherwise the mask tells which follow:
    // 5 means position and velocity, and the scale keeps the value already held.
    const std::uint32_t mask = initialState ? all : probe.ReadPackedUInt32();
    const glm::vec3 pos = (mask & kPosBit) ? probe.ReadVector3() : syncPos;
    const glm::vec3 scale = (mask & kScaleBit) ? probe.ReadVector3() : syncScale;
    const glm::vec2 v = (mask & kVelocityBit) ? probe.ReadVector2() : syncVelocity;
    // An initial record carries every variable, those not reported yet at the
    // zero they start at: such a one is not a value to follow, nor to refuse.
    std::uint32_t reported = mask & all;
    // A zero velocity stays marked as reported, since a fighter standing still has it too.
    if (initialState) {
        if (pos == glm::vec3(0.0f))
            reported &= ~kPosBit;
        if (scale == glm::vec3(0.0f))
            reported &= ~kScaleBit;
    }
    // When the probe ran out of data its values mean nothing, so they are not judged here and the
    // record goes on to the framing check.
    if (probe.ok()) {
        const char* why = nullptr;
        if (reported & kPosBit)
            why = PositionRefusal(pos);
        if (!why && (reported & kScaleBit))
            why = ScaleRefusal(scale);
        if (!why && (reported & kVelocityBit))
            why = VelocityRefusal(v);
        if (why) {
            reader.Fail(why);
            return;
        }
    }
    // The bits are added only once the record is accepted, and or-ed in, so an update with the
    // position alone keeps the scale and velocity followed.
    if (DeserializeSyncVars(reader, initialState, true))
        m_received |= reported;
}
