#include "game/data/XMLManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/data/Files.h"
#include "engine/platform/Application.h"
#include "game/data/DataFileShape.h"
#include "game/data/IOUntility.h"
#include "game/data/SaveMend.h"
#include "game/data/SaveNotices.h"

namespace {

// A save is a few hundred bytes, two levels deep; a file far past that is
// damaged (or hostile), and read no further.
constexpr engine::XmlLimits kSaveLimits{256u << 10, 8};

std::shared_ptr<engine::XmlDocument> ParseShipped(const std::string& name)
{
    auto text = engine::Resources::LoadText("XML/" + name);
    if (!text) {
        engine::Debug::LogError("XML: the shipped data file XML/" + name + " is missing");
        return nullptr;
    }
    auto doc = std::make_shared<engine::XmlDocument>();
    std::string error;
    if (!doc->Parse(text->text, &error)) {
        engine::Debug::LogError("XML: the shipped data file XML/" + name + " does not parse: " + error);
        return nullptr;
    }
    return doc;
}

std::optional<XmlNodeList> Select(std::shared_ptr<engine::XmlDocument> doc, const std::string& nodePath)
{
    std::string error;
    auto nodes = doc->SelectNodes(nodePath, &error);
    if (!error.empty()) {
        engine::Debug::LogError("XML: bad node path " + nodePath + ": " + error);
        return std::nullopt;
    }
    return XmlNodeList(std::move(doc), std::move(nodes));
}

// Makes the writable copy from the shipped file.
std::shared_ptr<engine::XmlDocument> CopyShipped(const std::string& name, const std::string& path)
{
    auto doc = ParseShipped(name);
    if (!doc)
        return nullptr;
    IOUntility::CreateFile(path, doc->ToString());
    return doc;
}

// Keeps the damaged copy as NAME.xml.bad, in place of any kept before: its
// text when it was read, else the file itself (one too long to read).
bool KeepAside(const std::string& path, const std::optional<std::string>& text)
{
    const std::string bad = path + ".bad";
    std::string error;
    if (text ? engine::files::WriteTextAtomic(bad, *text, &error) : engine::files::RenameFile(path, bad))
        return true;
    engine::Debug::LogError("XML: cannot keep the damaged " + path + " aside" +
                            (error.empty() ? "" : ": " + error));
    return false;
}

std::string Listed(const std::vector<std::string>& items)
{
    std::string out;
    for (const auto& i : items)
        out += (out.empty() ? "" : ", ") + i;
    return out;
}

// Reads the writable copy, which exists. A copy that breaks the limits, does
// not parse or is not in its file's shape is mended (SaveMend.h): the damaged
// one is kept aside, the mended one saved in its place and the player told.
// Null when it cannot be read at all.
std::shared_ptr<engine::XmlDocument> ReadCopy(const std::string& name, const std::string& path)
{
    std::optional<std::string> text;
    std::string error;
    const auto size = engine::files::FileSize(path);
    if (size && *size > kSaveLimits.maxBytes) {
        error = "longer than " + std::to_string(kSaveLimits.maxBytes) + " bytes";
    } else {
        text = engine::files::ReadText(path);
        if (!text) {
            engine::Debug::LogError("XML: cannot read " + path);
            return nullptr;
        }
    }
    auto doc = std::make_shared<engine::XmlDocument>();
    const bool parsed = text && doc->Parse(*text, &error, kSaveLimits);
    const DataFileShape* shape = DataFileShape::Of(name);
    if (parsed && !shape)
        return doc;
    auto shipped = ParseShipped(name);
    if (!shipped)
        return parsed ? doc : nullptr;

    SaveMend mend;
    if (shape) {
        mend = MendSave(*shape, *doc, *shipped);
        // What did not parse is damage even when every record read is sane
        // (a second root after the first, a root cut short after its last record).
        if (!parsed)
            mend.changed = mend.damaged = true;
    } else {
        // A file of no known shape: nothing to keep but the whole of it.
        mend.changed = true;
        mend.mended.Parse(shipped->ToString());
    }
    if (!mend.changed)
        return doc;
    if (!mend.damaged) {
        // A purse past the top: it saturates there.
        engine::Debug::Log("XML: " + path + " held more than the purse holds; it holds the most now.");
        auto full = std::make_shared<engine::XmlDocument>(std::move(mend.mended));
        IOUntility::CreateFile(path, full->ToString());
        return full;
    }
    const std::string why = !parsed ? error + (mend.faults.empty() ? "" : "; " + mend.faults) : mend.faults;
    engine::Debug::LogError(
        "XML: " + path + " is damaged (" + why + "); kept as " + path + ".bad and mended" +
        (mend.lost.empty() ? ", nothing lost"
                           : "; lost, and made again from the shipped file: " + Listed(mend.lost)));
    auto mended = std::make_shared<engine::XmlDocument>(std::move(mend.mended));
    // The damaged copy stays where it is until it is kept aside, so that
    // nothing it holds is lost; a mend that cannot be kept is read but not saved.
    if (!KeepAside(path, text) || !IOUntility::CreateFile(path, mended->ToString()))
        SaveNotices::NotSaved("The mended save could not be written; it is mended again next time.");
    SaveNotices::Mended(name, mend.lost);
    return mended;
}

} // namespace

std::string XMLManager::WritablePath(const std::string& name)
{
    return engine::Application::persistentDataPath() + "/" + name + ".xml";
}

std::optional<XmlNodeList> XMLManager::GetXmlNodeList(const std::string& xmlFileName,
                                                      const std::string& nodePath)
{
    auto doc = ParseShipped(xmlFileName);
    if (!doc)
        return std::nullopt;
    return Select(std::move(doc), nodePath);
}

std::optional<XmlNodeList> XMLManager::GetXmlNodeListFromCache(const std::string& xmlFileName,
                                                               const std::string& nodePath)
{
    const std::string path = WritablePath(xmlFileName);
    auto doc = IOUntility::isFileExists(path) ? ReadCopy(xmlFileName, path) : CopyShipped(xmlFileName, path);
    if (!doc)
        return std::nullopt;
    return Select(std::move(doc), nodePath);
}

namespace {

// Rewrites the writable copy: `edit` changes each selected node and says how
// many values it set; the file is saved once, whole.
template <class Edit>
bool Rewrite(const std::string& name, const std::string& nodePath, const std::string& what, Edit edit)
{
    const std::string path = XMLManager::WritablePath(name);
    if (!IOUntility::isFileExists(path)) {
        engine::Debug::LogError("XML: cannot update " + name + ": " + path + " is not there");
        return false;
    }
    auto doc = ReadCopy(name, path);
    if (!doc)
        return false;
    std::string error;
    auto nodes = doc->SelectNodes(nodePath, &error);
    if (!error.empty()) {
        engine::Debug::LogError("XML: bad node path " + nodePath + ": " + error);
        return false;
    }
    int changed = 0;
    for (auto& node : nodes)
        changed += edit(node);
    if (!doc->Save(path, &error)) {
        engine::Debug::LogError("XML: cannot save " + error);
        return false;
    }
    // Saved, but with nothing in it the caller wanted: not a success.
    if (changed == 0) {
        engine::Debug::LogError("XML: no record of " + name + " takes " + what + "; nothing was changed.");
        return false;
    }
    return true;
}

template <class Match>
bool Rewrite(const std::string& name, const std::string& nodePath, const std::string& keyName,
             const std::string& keyValue, Match match)
{
    return Rewrite(name, nodePath, keyName + " = \"" + keyValue + "\"", [&](engine::XmlNode& node) {
        if (!match(node))
            return 0;
        node.SetAttribute(keyName, keyValue);
        return 1;
    });
}

} // namespace

bool XMLManager::SetXml(const std::string& name, const std::string& nodePath, const std::string& idName,
                        int id, const std::string& keyName, const std::string& keyValue)
{
    // The id's text must be exactly its decimal form: "03" is not 3.
    const std::string idText = std::to_string(id);
    return Rewrite(name, nodePath, keyName, keyValue,
                   [&](const engine::XmlNode& n) { return n.Attribute(idName) == idText; });
}

bool XMLManager::SetXml(const std::string& name, const std::string& nodePath, int id,
                        const std::string& keyName, const std::string& keyValue)
{
    return SetXml(name, nodePath, "id", id, keyName, keyValue);
}

bool XMLManager::SetXml(const std::string& name, const std::string& nodePath, const std::string& keyName,
                        const std::string& keyValue)
{
    return Rewrite(name, nodePath, keyName, keyValue, [](const engine::XmlNode&) { return true; });
}

bool XMLManager::SetXmlRecords(const std::string& name, const std::string& nodePath,
                               const std::string& idName, const std::vector<XmlRecordValues>& records)
{
    // Every record must find its node, or the save is not what was asked for.
    std::size_t found = 0;
    const bool saved = Rewrite(name, nodePath, "the records asked for", [&](engine::XmlNode& node) {
        const std::string id = node.Attribute(idName);
        for (const XmlRecordValues& r : records) {
            if (id != std::to_string(r.id))
                continue;
            for (const auto& [key, value] : r.values)
                node.SetAttribute(key, value);
            ++found;
            return 1;
        }
        return 0;
    });
    if (saved && found < records.size()) {
        engine::Debug::LogError("XML: " + name + " lacks " + std::to_string(records.size() - found) +
                                " of the records asked for");
        return false;
    }
    return saved;
}
