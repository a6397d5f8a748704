/*
 * Registers a GUI component with the current interface system while it is enabled, and copies its
 * recorded items into the draw list.
 */
#include "engine/ui/GuiBehaviour.h"

#include "engine/ui/UISystem.h"

namespace engine {

void GuiBehaviour::OnEnable()
{
    Drawable::OnEnable();
    if (UISystem* ui = UISystem::Current())
        ui->Register(*this);
}

void GuiBehaviour::OnDisable()
{
    Drawable::OnDisable();
    if (UISystem* ui = UISystem::Current())
        ui->Unregister(*this);
    m_items.clear();
    m_active.clear();
}

void GuiBehaviour::Submit(DrawList& list)
{
    for (const Recorded& r : m_items) {
        DrawItem item = r.item;
        // The record keeps an index because growing m_texts could move its blocks; the address is
        // taken only here.
        if (r.text >= 0)
            item.text = &m_texts[static_cast<std::size_t>(r.text)];
        list.Add(item);
    }
}

} // namespace engine
