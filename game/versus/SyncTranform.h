#pragma once
// Keeps a hero's position, scale and physics velocity in step across the two
// devices of a versus match. The device that steers a hero (its local player)
// reports them to the host every physics step with three commands; the host
// keeps the reported values in three synchronised variables, which reach the
// client in the hero's state records; every copy that this device does not
// steer eases toward them every frame. The hero switches it on in versus play
// and off in single play when it is created (ACTHero::Awake).
//
// Reporting (SetMyTransform, every physics step), on the local player's hero
// only, while a network client runs here:
//   - the position, once it has moved more than `threshold` on the x-y plane
//     since the position last reported (which starts at the origin, so the
//     first report sends it unless the hero stands within 0.05 of it);
//   - the local scale, every step (its x sign is the facing);
//   - the body's velocity, every step.
// On the host a command from its own hero runs at once, no message; the
// client's hero reaches the host through the commands.
//
// Following (LerpTransform, every frame), on every other copy:
//   position = lerp(position, syncPos, min(frame time x lerpRate, 1));
//   local scale = syncScale, at once;
//   velocity = lerp(velocity, syncVelocity, min(frame time x lerpVelocity, 1)).
// A copy follows a variable only once a value for it has reached this device
// (a command on the host, a state record on a client): until then it stays
// where its own code put it, rather than easing toward the zero the variables
// start at and shrinking to a scale of nothing.
//
// Both loops run from the component's first frame (isCanSync). Each switch
// (isSyncPosition, isSyncScale, isSyncRigidbody) turns its part off on both
// ends: not reported, not followed.
//
// A reported value that could harm the game is refused with a line in the
// log, on the host (a command) and on a client (the state record, whole): a
// position beyond kMaxCoordinate, a scale whose x or y is not between
// kMinScale and kMaxScale across (or whose z is beyond kMaxScale), a velocity
// beyond kMaxSpeed. The network reader already refuses what is not finite.
//
// Cost for a hero that walks: 62 bytes each physics step (22 position, 22
// scale, 18 velocity, envelopes included); standing, 40.

#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkDropLog.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {
class Rigidbody2D;
class Transform;
} // namespace engine

class SyncTranform : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdProvidePositionToServer = 0xB6B045BE;
    static constexpr std::uint32_t kCmdProvideScaleToServer = 0xBF992C91;
    static constexpr std::uint32_t kCmdProvideVelocityToServer = 0x891EF572;

    // What a reported value may be, in world units (the street is 16 wide).
    static constexpr float kMaxCoordinate = 1000.0f;
    static constexpr float kMinScale = 0.01f;
    static constexpr float kMaxScale = 100.0f;
    static constexpr float kMaxSpeed = 1000.0f;

    bool isSyncPosition = true;
    bool isSyncScale = true;
    bool isSyncRigidbody = true;

    // Synchronised from the host, dirty bits 1, 2 and 4, no hooks; set
    // through the commands.
    glm::vec3 syncPos{0.0f};
    glm::vec3 syncScale{0.0f};
    glm::vec2 syncVelocity{0.0f};

    SyncTranform();

    // The reporting step (every physics step) and the following step (every frame).
    void SetMyTransform();
    void LerpTransform();

    // The host's handlers: each stores its value in its synchronised variable.
    void CmdProvidePositionToServer(glm::vec3 pos);
    void CmdProvideScaleToServer(glm::vec3 scale);
    void CmdProvideVelocityToServer(glm::vec2 v);

    // Checks the values before any is stored.
    void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    static constexpr std::uint32_t kPosBit = 1;
    static constexpr std::uint32_t kScaleBit = 2;
    static constexpr std::uint32_t kVelocityBit = 4;

    // A command's value cannot be a fighter's: the line in the log.
    template <class V>
    void Refuse(const char* command, const V& value, const char* why);

    engine::Transform* myTransform = nullptr; // the object's own
    engine::Ref<engine::Rigidbody2D> myRigidbody;
    float lerpVelocity = 20.0f; // per second
    float lerpRate = 0.0f;      // per second; normalLerpRate when created
    float normalLerpRate = 6.0f;
    glm::vec3 lastPos{0.0f}; // the position last reported
    float threshold = 0.05f; // planar movement before a new position is reported
    bool isCanSync = false;  // from the first frame on
    // The variables a value has reached this device for (their dirty bits).
    std::uint32_t m_received = 0;
    engine::NetworkDropLog m_drops;
};
