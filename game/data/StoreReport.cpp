/*
 * Records events as tagged items and replays them later: the adders only append to m_items, and
 * Tell routes each item by its kind to the engine's log or to SaveNotices. Filling a report
 * therefore touches neither of them.
 */
#include "game/data/StoreReport.h"

#include "engine/core/Log.h"
#include "game/data/SaveNotices.h"

#include <iterator>
#include <utility>

void StoreReport::Log(std::string line) { m_items.push_back({Kind::Log, std::move(line), {}}); }
void StoreReport::Error(std::string line) { m_items.push_back({Kind::Error, std::move(line), {}}); }
void StoreReport::NotSaved(std::string line) { m_items.push_back({Kind::NotSaved, std::move(line), {}}); }
void StoreReport::Mended(std::string fileName, std::vector<std::string> lost)
{
    // The file name travels as the item's text, and Tell passes it on as such.
    m_items.push_back({Kind::Mended, std::move(fileName), std::move(lost)});
}

void StoreReport::Append(StoreReport&& other)
{
    if (m_items.empty()) {
        m_items.swap(other.m_items);
        return;
    }
    m_items.insert(m_items.end(), std::make_move_iterator(other.m_items.begin()),
                   std::make_move_iterator(other.m_items.end()));
    // The moved-from items still sit in other, and would be told again as husks if they stayed.
    other.m_items.clear();
}

void StoreReport::Tell()
{
    // Taken first: a listener to the log may read the store, and report again.
    std::vector<Item> items;
    items.swap(m_items);
    for (const Item& i : items) {
        switch (i.kind) {
        case Kind::Log:
            engine::Debug::Log(i.text);
            break;
        case Kind::Error:
            engine::Debug::LogError(i.text);
            break;
        case Kind::NotSaved:
            SaveNotices::NotSaved(i.text);
            break;
        case Kind::Mended:
            SaveNotices::Mended(i.text, i.lost);
            break;
        }
    }
}
