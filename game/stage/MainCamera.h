#pragma once
// The fight camera: an orthographic camera that slides after the hero, zooms
// in (half-height 1.9) while the hero stands still and out to its wide size
// while the hero is busy or near an edge of the walkable area, and offers the
// fighters a zoom punch on hits, a shake, slow motion and the place of
// on-screen labels. Sizes are half-heights in world units; times game time.
//
// Both fighters stay in the picture, whatever the zoom and the screen's shape.
// After every frame's movement and animation (LateUpdate) the camera takes the
// drawn figure of every registered fighter, widens its size at once when they
// would not fit with kFitMargin to spare on every side, and slides just far
// enough to hold them all; the zoom eases back to the votes' size afterwards.
// The view never shows beyond the street, x kStreetLeft..kStreetRight (what
// the wide view shows from x = 0 and 8.54 on a 16:9 screen), unless the
// fighters need it; so the closer the zoom, the farther the camera may slide,
// and the street's ends can be seen at every zoom.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

class MainCamera : public engine::Component
{
public:
    static constexpr float kNearSize = 1.9f;
    // Where the camera's centre stops at the wide size on a 16:9 screen.
    static constexpr float kMinX = 0.0f;
    static constexpr float kMaxX = 8.54f;
    // The part of the street the view may show (the wide 16:9 view at kMinX and kMaxX).
    static constexpr float kStreetLeft = -6.4f;
    static constexpr float kStreetRight = 14.94f;
    // Room kept between a fighter's figure and the view's edge: more than the
    // shake moves the view in a frame.
    static constexpr float kFitMargin = 0.3f;
    static constexpr float kShakeZoomSize = 0.05f;
    static constexpr float kShakeBigZoomSize = 0.1f;

    static inline engine::Ref<MainCamera> share; // set when created

    engine::Ref<engine::GameObject> hero; // the fighter followed
    engine::Transform* m_Transform = nullptr;
    float followSpeed = 3.0f;
    engine::Ref<engine::Camera> mCamera;
    float timer_near = 0;
    float timer_far = 0;
    float sizeSpeed = 5.0f; // 2 from the first zoom decision on
    float _zoomSize = 0;    // the wide size: the camera's size on its first frame
    bool isFar = false;
    bool isShakeZoom = false;

    // The world points of the screen's left and right edges at mid-height.
    glm::vec2 currentPosLeftPoint() const;
    glm::vec2 currentPosRightPoint() const;
    // Inside the visible horizontal span, edges included; false for none.
    bool isCameraShot(const engine::Transform* t) const;
    // The view's centre and half sizes in world units now (zero without a camera).
    glm::vec2 viewCentre() const;
    glm::vec2 viewHalfSize() const;

    // The zoom votes, cast every frame: close after `wait` s of idle time, wide after `wait` s busy.
    void SetNearSize(float wait);
    void SetFarSize(float wait);
    // Game speed `speed` for `time` seconds of (slowed) game time.
    void SlowMotion(float speed, float time);
    void ShakeZoom();
    void ShakeBigZoom();
    void Shake();
    // Where on the canvas labels for worldGo go.
    static glm::vec3 WorldToUIPoint(const engine::Transform& worldGo);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    glm::vec2 EdgePoint(bool right) const;
    // The camera's x limits for a view of half-width halfWidth, from the street's.
    static glm::vec2 StreetRange(float halfWidth);
    // Widens and slides the view so that every fighter's figure is in it.
    void FitFighters(engine::Camera& camera);
    engine::Task SlowMotionFor(float time);
    engine::Task ZoomPunch(float amplitude);

    int m_slowMotions = 0; // running slow motions
};
