#pragma once
// The fighter a player steers: one in single play (id 5001), two in versus
// play, one per device, each owned by its player. Every physics step it reads
// the joystick (or the keyboard's and gamepad's axes) and walks and turns; it
// runs the jump arc and its landing, and reacts to normal and knock-down hits.
// In versus play the host decides damage: a hit it notices goes to every
// device as RpcTakeDamage / RpcTakeBigDamage (only the host sends their
// commands), and a client only shows the immediate reaction. It also carries the round-ready flag of versus
// play, and switches on its object's transform sync (SyncTranform) and animation sync
// (engine::NetworkAnimator) in versus play only.
//
// Its attacks and skills are ACTHeroAttack's; its statistics ACTHeroData's.

#include "engine/core/Object.h"
#include "game/actors/Actor.h"
#include "game/flow/PVPGameWinner.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {
class GameObject;
class Joystick;
class Rigidbody2D;
} // namespace engine

class ACTHero : public Actor
{
public:
    static constexpr std::uint32_t kCmdSetMyRoundReady = 0xC8A6EE97;
    static constexpr std::uint32_t kCmdJump = 0xCB5E0B1A;
    static constexpr std::uint32_t kRpcJump = 0xEBEA53F0;
    static constexpr std::uint32_t kCmdTakeBigDamage = 0xBB353A5C;
    static constexpr std::uint32_t kRpcTakeBigDamage = 0x555E8246;
    static constexpr std::uint32_t kCmdTakeDamage = 0xEA3E20C2;
    static constexpr std::uint32_t kRpcTakeDamage = 0x6AE9F118;
    // The hardest push a received blow may carry, each way; the game's own
    // are under 20. Blows from the host are checked before they are felt.
    static constexpr float kMaxForce = 100.0f;

    glm::vec2 deadAxis{0.1f, 0.3f}; // x: the horizontal axis, y: the vertical one
    engine::Ref<engine::Rigidbody2D> mRigidbody;
    float jumpSpeed = 10.0f;
    float moveSpeedUnGround = 2.0f; // sideways speed in the jump pose
    PVPGameWinner myWinnerTag = PVPGameWinner::PLAYER_1;
    bool isRoundReady = false; // versus: synchronised from the host, hook OnMyRoundReady

    ACTHero();

    // The movement input of the latest physics step, each part -1, 0 or 1.
    glm::vec2 moveAxis() const { return m_moveAxis; }

    // Round readiness (versus).
    void SetMyRoundReady(bool val);
    void CmdSetMyRoundReady(bool val);
    void OnMyRoundReady(bool newVal);

    // At the host's start point (versus), facing into the street.
    void SetStartPosition();

    void Jump();
    // The take-off, on every device.
    void ActorJump();
    void CmdJump();
    void RpcJump();

    void TakeDamage(Actor& atker, int val, glm::vec2 force) override;
    void LocalTakeDamage(Actor& atker, int val, glm::vec2 force);
    void CmdTakeDamage(int val, glm::vec2 force);
    void RpcTakeDamage(int val, glm::vec2 force);
    void TakeBigDamage(Actor& atker, int val, glm::vec2 force) override;
    void LocalTakeBigDamage(Actor& atker, int val, glm::vec2 force);
    void CmdTakeBigDamage(int val, glm::vec2 force);
    void RpcTakeBigDamage(int val, glm::vec2 force);

    // Up again after a knock-down: it turns about and rolls away.
    void OnGetUp() override;
    void ResetAttackAndSkill();
    // Full hit points and energy, at the start point, standing (a new versus round).
    void Reborn();

    // Input, every physics step on the hero this device steers.
    void OnInputController();
    void OnControl();

    // isRoundReady is synchronised state.
    bool OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
    void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnStartLocalPlayer() override;

private:
    static bool IsBlow(const char* method, int val, glm::vec2 force);
    bool IsVersus() const;
    // Single play, or the hero this device steers.
    bool IsMine() const;
    void Land();
    void ShowHurt(int val);

    glm::vec2 m_moveAxis{0.0f};
    engine::Ref<engine::Joystick> myJoystick;
};
