/*
 * Steps curFrame through the sprite list whenever FrameTimer reports a frame due; running past the
 * end goes through OnPlayEnd, which may stop the playback or destroy the object.
 */
#include "game/stage/UIAnimation2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/stage/FrameTimer.h"

void UIAnimation2D::Awake()
{
    if (!mImage)
        mImage = GetComponent<engine::Image>();
}

void UIAnimation2D::Update()
{
    if (!isPlaying || !FrameTimer::Advance(timer, fps, engine::Time::deltaTime()))
        return;
    ++curFrame;
    // With 4 sprites, frame 3 steps to 4 and wraps to 0, so a finished animation rests on its
    // first frame.
    if (curFrame >= static_cast<int>(sprite.size())) {
        curFrame = 0;
        OnPlayEnd();
    }
    engine::Image* image = mImage.Get();
    if (!image || sprite.empty())
        return;
    image->sprite = sprite[static_cast<std::size_t>(curFrame)];
    if (SetNetiveSize)
        image->SetNativeSize();
}

void UIAnimation2D::OnPlayEnd()
{
    if (FrameTimer::EndOfPlay(loop)) {
        isPlaying = false;
        if (useDestroy)
            engine::Destroy(&gameObject());
    }
}
