#include "content/art/ScenePictures.h"

#include "engine/platform/FreeMemory.h"

#include <algorithm>
#include <vector>

namespace content::art {
namespace {

struct Registry
{
    std::mutex mutex;
    std::vector<ScenePicture*> pictures;
    std::uint64_t build = 0;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

std::uint64_t CurrentBuild()
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    return r.build;
}

} // namespace

ScenePicture::ScenePicture()
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    r.pictures.push_back(this);
}

ScenePicture::~ScenePicture()
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    std::erase(r.pictures, this);
}

std::shared_ptr<engine::Sprite> ScenePicture::Get(const Painter& paint)
{
    const std::uint64_t build = CurrentBuild();
    const std::lock_guard lock(m_mutex);
    m_askedIn = build;
    if (!m_kept)
        m_kept = m_shown.lock();
    if (!m_kept) {
        m_kept = paint();
        m_shown = m_kept;
    }
    return m_kept;
}

void ScenePicture::LetGoUnlessAskedIn(std::uint64_t build)
{
    const std::lock_guard lock(m_mutex);
    if (m_askedIn != build)
        m_kept.reset();
}

void BeginSceneBuild()
{
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    ++r.build;
}

void EndSceneBuild()
{
    {
        Registry& r = TheRegistry();
        const std::lock_guard lock(r.mutex);
        for (ScenePicture* p : r.pictures)
            p->LetGoUnlessAskedIn(r.build);
    }
    // The pictures let go and the build's painting temporaries, freed on many
    // painting threads, stay in their allocator arenas until given back: keep
    // them from adding up, build after build, in the process's memory.
    engine::ReturnFreeMemory();
}

} // namespace content::art
