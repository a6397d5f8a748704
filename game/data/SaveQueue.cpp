#include "game/data/SaveQueue.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Room kept in each slot's texts, so that a value queued allocates nothing.
constexpr std::size_t kPathRoom = 256;
constexpr std::size_t kTextRoom = 64;

// The saver's thread gives way to the frame's: a batch thread (which never
// takes the core from another when it wakes) at a phone's background
// priority. At the frame's own priority it took the frame's core the moment
// a save was queued, for the 0.2 to 0.7 ms of work a save costs; now it runs
// on a core the frames leave, or between them.
void GiveWayToTheFrame()
{
#if defined(__linux__)
    constexpr int kBackgroundNice = 10;
    const sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice);
#endif
}

} // namespace

SaveQueue::SaveQueue()
{
    for (Slot& s : m_slots) {
        s.write.path.reserve(kPathRoom);
        for (std::string* text : {&s.write.name, &s.write.nodePath, &s.write.idName, &s.write.keyName,
                                  &s.write.keyValue, &s.resource, &s.notSaved})
            text->reserve(kTextRoom);
    }
    m_thread = std::thread([this] { Run(); });
}

SaveQueue::~SaveQueue()
{
    Finish();
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_queued.notify_one();
    m_thread.join();
}

SaveQueue* SaveQueue::Current()
{
    return engine::Engine::HasCurrent() ? engine::Engine::Current().GetSystem<SaveQueue>() : nullptr;
}

void SaveQueue::Push(std::string_view name, std::string_view nodePath, std::string_view idName, int id,
                     std::string_view keyName, std::string_view keyValue, std::string_view notSaved)
{
    const std::string& folder = engine::Application::persistentDataPath();
    // The writable copy's path as the slot holds it: folder + "/" + name + ".xml".
    const auto isCopyOf = [&](const XmlValueWrite& w) {
        return w.name == name && w.path.size() == folder.size() + name.size() + 5 &&
               w.path.starts_with(folder);
    };
    std::unique_lock lock(m_mutex);
    for (Slot& s : m_slots) {
        XmlValueWrite& w = s.write;
        if (s.state == State::Queued && isCopyOf(w) && w.nodePath == nodePath && w.idName == idName &&
            w.id == id && w.keyName == keyName) {
            w.keyValue.assign(keyValue);
            s.notSaved.assign(notSaved);
            return;
        }
    }
    while (m_slots[m_next].state != State::Free) {
        if (m_slots[m_next].state == State::Written) {
            lock.unlock();
            Collect();
            lock.lock();
        } else {
            m_changed.wait(lock);
        }
    }
    Slot& s = m_slots[m_next];
    XmlValueWrite& w = s.write;
    w.name.assign(name);
    w.path.assign(folder).append("/").append(name).append(".xml");
    s.resource.assign("XML/").append(name);
    w.shipped = engine::Resources::LoadText(s.resource);
    w.nodePath.assign(nodePath);
    w.idName.assign(idName);
    w.id = id;
    w.keyName.assign(keyName);
    w.keyValue.assign(keyValue);
    s.notSaved.assign(notSaved);
    s.state = State::Queued;
    m_next = (m_next + 1) % kSlots;
    ++m_unwritten;
    lock.unlock();
    m_queued.notify_one();
}

void SaveQueue::Finish()
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_unwritten == 0; });
    }
    Collect();
}

int SaveQueue::unwritten() const
{
    const std::lock_guard lock(m_mutex);
    return m_unwritten;
}

void SaveQueue::BeginFrame()
{
    if (m_written.load(std::memory_order_relaxed))
        Collect();
    const bool background = engine::Application::isInBackground();
    if (background && !m_wasInBackground)
        Finish();
    m_wasInBackground = background;
}

void SaveQueue::Shutdown() { Finish(); }

void SaveQueue::Run()
{
    GiveWayToTheFrame();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stop || m_slots[m_toWrite].state == State::Queued; });
        Slot& s = m_slots[m_toWrite];
        if (s.state != State::Queued)
            return; // stopping, and nothing is left to write
        s.state = State::Writing;
        lock.unlock();
        if (!XMLManager::SetXml(s.write, s.report) && !s.notSaved.empty())
            s.report.NotSaved(s.notSaved);
        lock.lock();
        s.state = State::Written;
        m_toWrite = (m_toWrite + 1) % kSlots;
        --m_unwritten;
        m_written.store(true, std::memory_order_relaxed);
        m_changed.notify_all();
    }
}

void SaveQueue::Collect()
{
    StoreReport told;
    {
        const std::lock_guard lock(m_mutex);
        m_written.store(false, std::memory_order_relaxed);
        while (m_slots[m_toFree].state == State::Written) {
            Slot& s = m_slots[m_toFree];
            if (!s.report.empty())
                told.Append(std::move(s.report));
            s.write.shipped.reset();
            s.state = State::Free;
            m_toFree = (m_toFree + 1) % kSlots;
        }
    }
    // Outside the lock: a listener to the log may read the store.
    told.Tell();
}
