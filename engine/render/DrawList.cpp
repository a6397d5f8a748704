#include "engine/render/DrawList.h"

#include <algorithm>
#include <atomic>
#include <tuple>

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
    std::stable_sort(m_items.begin(), m_items.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tie(a.space, a.layer, a.order, a.stableKey, a.subOrder) <
               std::tie(b.space, b.layer, b.order, b.stableKey, b.subOrder);
    });
}

} // namespace engine
