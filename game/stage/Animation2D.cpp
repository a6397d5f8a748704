/*
 * Each frame the shared frame timer decides whether to step to the next picture. Running past the
 * last one wraps to frame 0 and counts off a play, which may stop the animation or destroy its
 * object.
 */
#include "game/stage/Animation2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/FrameTimer.h"

void Animation2D::Awake()
{
    if (!spriteRenderer)
        spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void Animation2D::Update()
{
    if (!isPlaying || !FrameTimer::Advance(timer, fps, engine::Time::deltaTime()))
        return;
    ++curFrame;
    if (curFrame >= static_cast<int>(sprite.size())) {
        curFrame = 0;
        OnPlayEnd();
    }
    // An empty list still wraps and counts plays, so the index may be used only after this check.
    if (engine::SpriteRenderer* r = spriteRenderer.Get(); r && !sprite.empty())
        r->sprite = sprite[static_cast<std::size_t>(curFrame)];
}

void Animation2D::OnPlayEnd()
{
    if (FrameTimer::EndOfPlay(loop)) {
        isPlaying = false;
        if (useDestroy)
            engine::Destroy(&gameObject());
    }
}
