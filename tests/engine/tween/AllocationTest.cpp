// Running tweens cost no heap allocation frame after frame.

#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

// Counts every allocation of this test program. All the plain forms are
// replaced together, so that each delete matches its new.
namespace {
void* Allocate(std::size_t size)
{
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

using namespace engine;

namespace {

using AllocationTest = sftest::TweenTest;

TEST_F(AllocationTest, SteadyFramesDoNotAllocate)
{
    GameObject* stage = Make("stage");
    GameObject* camera = Make("camera");
    auto* bar = Make("bar")->AddComponent<Image>();
    Tweens::Scale(stage->transform(), 1.1f, 0.7f).SetLoops(-1, LoopType::Yoyo);
    Tweens::ShakePosition(camera->transform(), 5.0f, 0.2f, 10, 90.0f);
    Tweens::Fill(*bar, 0.0f, 5.0f);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(camera->transform(), 3.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([] {})
        .Join(Tweens::LocalMoveY(stage->transform(), 2.0f, 1.0f));
    s.SetLoops(-1, LoopType::Yoyo);
    Frames(5); // every tween has read its start values

    const long before = g_allocations.load();
    ASSERT_GT(before, 0) << "the counter sees this program's allocations";
    Frames(240);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(system().ActiveCount(), 4);
}

} // namespace
