#include "engine/render/DrawList.h"

#include <algorithm>
#include <atomic>

namespace engine {

const char* SortingLayerName(SortingLayer layer)
{
    switch (layer) {
    case SortingLayer::BackGround:
        return "BackGround";
    case SortingLayer::Default:
        return "Default";
    case SortingLayer::ForeGround:
        return "ForeGround";
    }
    return "Default";
}

SortingLayer SortingLayerFromName(std::string_view name)
{
    if (name == "BackGround")
        return SortingLayer::BackGround;
    if (name == "ForeGround")
        return SortingLayer::ForeGround;
    return SortingLayer::Default;
}

std::uint64_t DrawList::NextBuild()
{
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

void DrawList::Sort()
{
    // By the keys, then by the order the items were added: a stable sort's
    // order, with buffers that stay from frame to frame.
    m_keys.clear();
    m_keys.reserve(m_items.capacity());
    m_sorted.reserve(m_items.capacity());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const DrawItem& it = m_items[i];
        m_keys.push_back(
            {it.space, it.layer, it.order, it.stableKey, it.subOrder, static_cast<std::uint32_t>(i)});
    }
    std::sort(m_keys.begin(), m_keys.end());
    m_sorted.clear();
    for (const SortKey& k : m_keys)
        m_sorted.push_back(m_items[k.added]);
    m_items.swap(m_sorted);
}

} // namespace engine
