/*
 * Moves and sizes the fight view in layers. FixedUpdate slides it toward the hero, Update eases
 * its size toward the near or the wide target, and LateUpdate then corrects both so that the
 * registered fighters fit. The zoom votes change no size themselves: they set isFar, the timers
 * and the easing speed, which Update reads. Zoom punches add to that same size, while slow motion
 * changes the global time scale from a coroutine counted in m_slowMotions.
 */
#include "game/stage/MainCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/actors/Actor.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameSetting.h"

#include <algorithm>

namespace {

// 10 vibrations over the shake's 0.5 s; our shake counts them a second.
constexpr float kShakeDuration = 0.5f;
constexpr int kShakeVibrato = 20;

// Keeps an easing step within the remaining gap, so a long frame lands on the target instead of
// overshooting it.
float Factor(float f) { return std::clamp(f, 0.0f, 1.0f); }

} // namespace

void MainCamera::Awake()
{
    share = this;
    m_Transform = &transform();
}

void MainCamera::Start()
{
    mCamera = GetComponent<engine::Camera>();
    // Read before Update starts easing the size, because this value is the wide target from then
    // on.
    if (mCamera)
        _zoomSize = mCamera->orthographicSize;
    // In other modes, or when no hero is registered yet, hero stays empty here and Update looks
    // again each frame until it finds one.
    if (GameSetting::gameMode == GameMode::SINGLEPLAYER)
        if (CharacterManager* registry = CharacterManager::share.Get())
            if (Actor* current = registry->currentHero())
                hero = &current->gameObject();
}

void MainCamera::OnDisable()
{
    // Its sequences stop with it: a camera that goes mid slow motion (a scene
    // change) must not leave the game slowed.
    if (m_slowMotions > 0)
        engine::Time::SetTimeScale(1.0f);
    m_slowMotions = 0;
}

// Asks the main camera, not mCamera. Without one both edges are the origin, so isCameraShot then
// accepts only x = 0.
glm::vec2 MainCamera::EdgePoint(bool right) const
{
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return glm::vec2(0.0f);
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    const glm::vec3 p =
        camera->ScreenToWorldPoint({right ? static_cast<float>(w) : 0.0f, static_cast<float>(h / 2), 0.0f});
    return {p.x, p.y};
}

glm::vec2 MainCamera::currentPosLeftPoint() const { return EdgePoint(false); }
glm::vec2 MainCamera::currentPosRightPoint() const { return EdgePoint(true); }

bool MainCamera::isCameraShot(const engine::Transform* t) const
{
    if (!t)
        return false;
    const float x = t->position().x;
    return currentPosLeftPoint().x <= x && x <= currentPosRightPoint().x;
}

glm::vec2 MainCamera::viewCentre() const
{
    const engine::Camera* camera = mCamera.Get();
    if (!camera)
        return glm::vec2(0.0f);
    const glm::vec3 p = camera->transform().position();
    return {p.x, p.y};
}

glm::vec2 MainCamera::viewHalfSize() const
{
    const engine::Camera* camera = mCamera.Get();
    return camera ? camera->halfExtents() : glm::vec2(0.0f);
}

glm::vec2 MainCamera::StreetRange(float halfWidth)
{
    // A half-width of 6.4 lets the centre run from 0 to 8.54, and one of 3.4 from -3.0 to 11.54.
    // Beyond 10.67 the limits cross and the middle, 4.27, is used.
    const float lo = kStreetLeft + halfWidth;
    const float hi = kStreetRight - halfWidth;
    if (lo <= hi)
        return {lo, hi};
    // A view wider than the street: its middle.
    const float mid = (kStreetLeft + kStreetRight) * 0.5f;
    return {mid, mid};
}

// The timer adds up across calls. Once it passes wait, the near size is chosen and the far timer
// cleared, so the opposite vote must count its whole wait again. Votes that stop before wait is
// reached leave the other timer as it was.
void MainCamera::SetNearSize(float wait)
{
    timer_near += engine::Time::deltaTime();
    if (timer_near > wait) {
        isFar = false;
        timer_far = 0;
        sizeSpeed = 2;
    }
}

void MainCamera::SetFarSize(float wait)
{
    timer_far += engine::Time::deltaTime();
    if (timer_far > wait) {
        isFar = true;
        sizeSpeed = 2;
        timer_near = 0;
    }
}

void MainCamera::Update()
{
    if (!hero) {
        CharacterManager* registry = CharacterManager::share.Get();
        Actor* current = registry ? registry->currentHero() : nullptr;
        if (!current)
            return;
        hero = &current->gameObject();
    }
    engine::Camera* camera = mCamera.Get();
    if (!camera)
        return;
    const glm::vec3 h = hero->transform().position();
    // An edge sets isFar but leaves the timers alone, so away from the edge the next near vote
    // already past its wait switches back at once.
    const ActorActiveArea& a = GameSetting::RoleActiveArea;
    // Near an edge of the street the camera keeps the wide view, whatever the votes say.
    if (h.y <= a.buttom || h.x >= a.right || h.x <= a.left)
        isFar = true;
    // The fighters are always in view (LateUpdate sees to it), so the size
    // may ease toward the votes' target every frame.
    const float target = isFar ? _zoomSize : kNearSize;
    // At sizeSpeed 2 and a frame of 0.02 s the factor is 0.04, so a gap of 1.0 shrinks to 0.96;
    // the steps get smaller as the target nears.
    const float f = Factor(engine::Time::deltaTime() * sizeSpeed);
    camera->orthographicSize += (target - camera->orthographicSize) * f;
}

void MainCamera::FixedUpdate()
{
    if (!hero)
        return;
    const glm::vec3 p = transform().position();
    const float f = Factor(engine::Time::fixedDeltaTime() * followSpeed);
    const float x = p.x + (hero->transform().position().x - p.x) * f;
    const engine::Camera* camera = mCamera.Get();
    const glm::vec2 range = StreetRange(camera ? camera->halfExtents().x : 0.0f);
    transform().SetPosition({std::clamp(x, range.x, range.y), p.y, p.z});
}

void MainCamera::LateUpdate()
{
    if (engine::Camera* camera = mCamera.Get())
        FitFighters(*camera);
}

void MainCamera::FitFighters(engine::Camera& camera)
{
    const CharacterManager* registry = CharacterManager::share.Get();
    if (!registry)
        return;
    engine::Bounds figures;
    for (const engine::Ref<Actor>& ref : registry->GetActorList()) {
        const Actor* actor = ref.Get();
        const engine::SpriteRenderer* body = actor ? actor->m_SpriteRenderer.Get() : nullptr;
        if (body && body->gameObject().activeInHierarchy())
            figures.Encapsulate(body->bounds());
    }
    // With no visible figure the view stays as Update and FixedUpdate left it.
    if (figures.empty)
        return;
    const glm::vec3 p = transform().position();
    const float aspect = camera.aspect();
    // The size that holds them: across, and above and below the camera's fixed height.
    const float across = (figures.max.x - figures.min.x) * 0.5f + kFitMargin;
    // The camera's height never changes here, so the farther of top and bottom decides. Figures
    // from y -1 to 2 with the camera at 0 need 2 + 0.3 = 2.3.
    const float upDown = std::max(figures.max.y - p.y, p.y - figures.min.y) + kFitMargin;
    // The size is a half-height, so a half-width is divided by the aspect to compare with it.
    // Figures 8 units wide need 4.3 across, which is a size of about 2.42 at 16:9.
    const float needed = std::max(aspect > 0.0f ? across / aspect : across, upDown);
    if (camera.orthographicSize < needed)
        camera.orthographicSize = needed;
    // Slide within the street, but never so far that a fighter is cut off.
    const float halfWidth = camera.orthographicSize * aspect;
    const glm::vec2 street = StreetRange(halfWidth);
    float x = std::clamp(p.x, street.x, street.y);
    // The smallest centre that still shows the rightmost figure with its margin; hi is the largest
    // that shows the leftmost. With a half-width of 5 and figures from x 1 to 9, they are 4.3 and
    // 5.7.
    const float lo = figures.max.x + kFitMargin - halfWidth;
    const float hi = figures.min.x - kFitMargin + halfWidth;
    // Runs after the street clamp, so the fighters win where the two disagree. std::clamp needs
    // its bounds in order, and std::max keeps them so when rounding or an aspect of 0 puts hi
    // below lo.
    x = std::clamp(x, lo, std::max(lo, hi));
    if (x != p.x)
        transform().SetPosition({x, p.y, p.z});
}

void MainCamera::SlowMotion(float speed, float time)
{
    engine::Time::SetTimeScale(speed);
    StartCoroutine(SlowMotionFor(time));
}

engine::Task MainCamera::SlowMotionFor(float time)
{
    // Counted for as long as the wait runs, so that OnDisable can tell whether a slowed time scale
    // still has to be undone.
    ++m_slowMotions;
    co_await engine::WaitForSeconds(time);
    --m_slowMotions;
    // The first slow motion to end brings full speed back.
    engine::Time::SetTimeScale(1.0f);
}

void MainCamera::ShakeZoom()
{
    // One punch runs at a time: a call of either kind during the 0.54 s of a running punch is
    // dropped, so two amplitudes never mix.
    if (isShakeZoom)
        return;
    isShakeZoom = true;
    StartCoroutine(ZoomPunch(kShakeZoomSize));
}

void MainCamera::ShakeBigZoom()
{
    if (isShakeZoom)
        return;
    isShakeZoom = true;
    StartCoroutine(ZoomPunch(kShakeBigZoomSize));
}

engine::Task MainCamera::ZoomPunch(float amplitude)
{
    // Relative to whatever size the zoom has reached; nets to zero.
    auto add = [this](float d) {
        if (engine::Camera* c = mCamera.Get())
            c->orthographicSize += d;
    };
    // A smaller size is a closer view, so this makes two quick zoom-ins: an amplitude of 0.05
    // gives offsets of -0.05, 0, -0.05 and 0. The last wait moves nothing and only holds off the
    // next punch.
    add(-amplitude);
    co_await engine::WaitForSeconds(0.08f);
    add(amplitude);
    co_await engine::WaitForSeconds(0.08f);
    add(-amplitude);
    co_await engine::WaitForSeconds(0.08f);
    add(amplitude);
    co_await engine::WaitForSeconds(0.3f);
    isShakeZoom = false;
}

void MainCamera::Shake()
{
    engine::Tweens::ShakePosition(transform(), kShakeDuration, 0.2f, kShakeVibrato, 90.0f);
}

glm::vec3 MainCamera::WorldToUIPoint(const engine::Transform& worldGo)
{
    engine::GameObject* canvasObject = engine::GameObject::Find("Canvas");
    engine::Canvas* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    if (!canvas || !camera)
        return glm::vec3(0.0f);
    // Goes from world to screen through the main camera, then from screen to canvas. The z is the
    // canvas object's own, so that a label lies in its plane.
    const glm::vec3 screen = camera->WorldToScreenPoint(worldGo.position());
    const glm::vec2 onCanvas = canvas->ScreenToCanvasPoint({screen.x, screen.y});
    return {onCanvas.x, onCanvas.y, canvasObject->transform().position().z};
}
