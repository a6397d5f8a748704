/*
 * Builds a new document from the saved and the shipped one instead of editing the saved one.
 * MendSave gathers the saved records that were read whole, matches them to shipped records and has
 * MendRecord write each output record. They report to one shared Mending, which sets the flags and
 * the fault text in the result as it goes but holds losses as counts. Finish turns those counts
 * into lines, so it has to come after the last record.
 */
#include "game/data/SaveMend.h"

#include "game/data/DataFileShape.h"
#include "game/data/ParseNumber.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

using engine::XmlNode;

// Counts what each kind of progress lost, and keeps the first faults.
class Mending
{
public:
    explicit Mending(SaveMend& out) : m_out(out) {}

    void Fault(const std::string& what)
    {
        m_out.changed = m_out.damaged = true;
        // The count goes on past the limit while the text stops: six faults leave the first four
        // and, from Finish, "; 2 more".
        if (m_faults++ < kFaultsLogged)
            m_out.faults += (m_out.faults.empty() ? "" : "; ") + what;
    }
    void Change() { m_out.changed = true; }
    void Lost(const DataValueShape& v)
    {
        // Keyed by the value's address in the shape, so the lines come out in the shape's order
        // and the shape must outlive this object.
        if (v.progress)
            ++m_lost[&v];
    }
    void Finish()
    {
        if (m_faults > kFaultsLogged)
            m_out.faults += "; " + std::to_string(m_faults - kFaultsLogged) + " more";
        for (const auto& [v, n] : m_lost) {
            std::string line = v->uncounted ? std::string(v->progress)
                                            : std::to_string(n) + " " + v->progress + (n > 1 ? "s" : "");
            // Several values may hold one piece of progress (a control's place and size).
            if (std::find(m_out.lost.begin(), m_out.lost.end(), line) == m_out.lost.end())
                m_out.lost.push_back(std::move(line));
        }
    }

private:
    static constexpr int kFaultsLogged = 4;
    SaveMend& m_out;
    int m_faults = 0;
    std::map<const DataValueShape*, int> m_lost;
};

std::string Named(const DataFileShape& shape, const XmlNode& record)
{
    return shape.key ? "record " + std::string(shape.key) + " " + record.Attribute(shape.key) : "the record";
}

// One record: the saved one's sane values, the shipped one's for the rest.
void MendRecord(const DataFileShape& shape, const XmlNode* saved, const XmlNode& shipped, XmlNode out,
                Mending& m)
{
    // The key's text comes from the shipped record, so a saved "03" that matched 3 is written back
    // as "3".
    if (shape.key)
        out.SetAttribute(shape.key, shipped.Attribute(shape.key));
    if (saved) {
        for (const auto& [name, value] : saved->Attributes()) {
            if (shape.key && name == shape.key)
                continue;
            const DataValueShape* v = shape.Find(name);
            if (v && v->IsOverTheTop(value)) {
                m.Change();
                // Through a whole number, because std::to_string of the double 999999 would give
                // "999999.000000".
                out.SetAttribute(name, std::to_string(static_cast<long long>(v->max)));
                continue;
            }
            if (v && !v->IsSane(value))
                continue; // below, with the missing ones
            out.SetAttribute(name, value);
        }
        if (saved->HasContent())
            m.Fault(Named(shape, shipped) + " holds more than values");
    }
    // A second pass, over the shape's values, catches the missing and the insane alike. A value
    // over the top was already written as max above and must be skipped here, or the shipped value
    // would replace it. With no saved record every value is lost but no fault is added, since
    // MendSave has reported that already.
    for (const DataValueShape& v : shape.values) {
        if (saved && saved->HasAttribute(v.name) &&
            (v.IsSane(saved->Attribute(v.name)) || v.IsOverTheTop(saved->Attribute(v.name))))
            continue;
        if (saved)
            m.Fault(Named(shape, shipped) + ": " + v.name +
                    (saved->HasAttribute(v.name) ? " \"" + saved->Attribute(v.name) + "\" is not sane"
                                                 : " is missing"));
        m.Lost(v);
        out.SetAttribute(v.name, shipped.Attribute(v.name));
    }
}

} // namespace

SaveMend MendSave(const DataFileShape& shape, const engine::XmlDocument& saved,
                  const engine::XmlDocument& shipped)
{
    SaveMend out;
    Mending m(out);
    XmlNode root = out.mended.Reset("Infos");
    const std::vector<XmlNode> shippedRecords = shipped.Root().Children("Info");

    // The records read whole, in order.
    std::vector<XmlNode> records;
    const XmlNode savedRoot = saved.Root();
    if (!savedRoot.valid())
        m.Fault("no records");
    else if (savedRoot.name() != "Infos")
        m.Fault("the root is <" + savedRoot.name() + ">");
    // A root of another name is a fault, yet its Info children are still gathered.
    if (savedRoot.valid()) {
        for (const XmlNode& child : savedRoot.Children()) {
            if (child.name() != "Info")
                m.Fault("an element <" + child.name() + ">");
            else if (!saved.IsWhole(child))
                m.Fault("a record cut short");
            else
                records.push_back(child);
        }
    }

    if (!shape.key) {
        // An invalid root has reported "no records" above; the check keeps it from being said
        // twice.
        if (records.empty() && savedRoot.valid())
            m.Fault("no records");
        if (shippedRecords.empty())
            return out;
        for (const XmlNode& r : records)
            MendRecord(shape, &r, shippedRecords.front(), root.AppendChild("Info"), m);
        if (records.empty())
            MendRecord(shape, nullptr, shippedRecords.front(), root.AppendChild("Info"), m);
        m.Finish();
        return out;
    }

    // Keyed: the shipped records, in their order, each from the first saved
    // record with its key. Others (unknown keys, repeats) go.
    std::map<int, std::size_t> byKey; // index in records
    for (std::size_t i = 0; i < records.size(); ++i) {
        const XmlNode& r = records[i];
        const std::string text = r.Attribute(shape.key);
        // Keys are compared as numbers, so "3" and "03" are one key and the later of them counts
        // as the repeat.
        const auto key = ParseInt(text);
        if (!key) {
            m.Fault("a record whose " + std::string(shape.key) + " \"" + text + "\" is not a number");
            continue;
        }
        if (byKey.count(*key)) {
            m.Fault("a second record " + std::string(shape.key) + " " + text);
            continue;
        }
        byKey[*key] = i;
    }
    std::optional<std::size_t> previous; // the saved record taken last, to see the order
    for (const XmlNode& s : shippedRecords) {
        const std::string keyText = s.Attribute(shape.key);
        const auto key = ParseInt(keyText);
        auto it = key ? byKey.find(*key) : byKey.end();
        const XmlNode* r = it == byKey.end() ? nullptr : &records[it->second];
        if (!r) {
            m.Fault("record " + std::string(shape.key) + " " + keyText + " is missing");
        } else {
            // A key matches by number but must also have the shipped text, and indices in the
            // saved file must rise. With shipped 1, 2, 3 and saved 1, 3, 2 the indices taken are
            // 0, 2, 1, so record 3 is out of place; its values are kept all the same.
            if (r->Attribute(shape.key) != keyText || (previous && it->second < *previous))
                m.Fault("record " + std::string(shape.key) + " " + keyText + " is out of place");
            previous = it->second;
            byKey.erase(it);
        }
        MendRecord(shape, r, s, root.AppendChild("Info"), m);
    }
    // Matches were erased as they were taken, so what remains has no shipped record.
    for (const auto& [key, r] : byKey)
        m.Fault("record " + std::string(shape.key) + " " + std::to_string(key) + " is not the game's");
    m.Finish();
    return out;
}
