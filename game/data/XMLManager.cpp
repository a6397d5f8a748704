#include "game/data/XMLManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/data/Files.h"
#include "engine/platform/Application.h"
#include "game/data/DataFileShape.h"
#include "game/data/IOUntility.h"
#include "game/data/SaveMend.h"
#include "game/data/SaveNotices.h"
#include "game/data/SaveQueue.h"
#include "game/data/StoreReport.h"

namespace {

// A save is a few hundred bytes, two levels deep; a file far past that is
// damaged (or hostile), and read no further.
constexpr engine::XmlLimits kSaveLimits{256u << 10, 8};

// A data file as the store works on it: its shipped text, its writable copy,
// and where what it has to tell goes. Nothing in here touches the engine, so
// that the saver's thread can work on a file too.
struct StoreFile
{
    const std::string& name;
    const std::string& path;
    const engine::TextAsset* shipped; // null when the game ships no such file
    StoreReport& report;
};

std::shared_ptr<engine::XmlDocument> ParseShipped(const StoreFile& f)
{
    if (!f.shipped) {
        f.report.Error("XML: the shipped data file XML/" + f.name + " is missing");
        return nullptr;
    }
    auto doc = std::make_shared<engine::XmlDocument>();
    std::string error;
    if (!doc->Parse(f.shipped->text, &error)) {
        f.report.Error("XML: the shipped data file XML/" + f.name + " does not parse: " + error);
        return nullptr;
    }
    return doc;
}

// Writes `content` as the writable copy, as IOUntility::CreateFile does.
bool WriteCopy(const StoreFile& f, const std::string& content)
{
    std::string error;
    if (IOUntility::CreateFile(f.path, content, &error))
        return true;
    f.report.Error("Could not save " + error);
    return false;
}

std::optional<XmlNodeList> Select(std::shared_ptr<engine::XmlDocument> doc, const std::string& nodePath,
                                  StoreReport& report)
{
    std::string error;
    auto nodes = doc->SelectNodes(nodePath, &error);
    if (!error.empty()) {
        report.Error("XML: bad node path " + nodePath + ": " + error);
        return std::nullopt;
    }
    return XmlNodeList(std::move(doc), std::move(nodes));
}

// Makes the writable copy from the shipped file.
std::shared_ptr<engine::XmlDocument> CopyShipped(const StoreFile& f)
{
    auto doc = ParseShipped(f);
    if (!doc)
        return nullptr;
    WriteCopy(f, doc->ToString());
    return doc;
}

// Keeps the damaged copy as NAME.xml.bad, in place of any kept before: its
// text when it was read, else the file itself (one too long to read).
bool KeepAside(const StoreFile& f, const std::optional<std::string>& text)
{
    const std::string bad = f.path + ".bad";
    std::string error;
    if (text ? engine::files::WriteTextAtomic(bad, *text, &error) : engine::files::RenameFile(f.path, bad))
        return true;
    f.report.Error("XML: cannot keep the damaged " + f.path + " aside" + (error.empty() ? "" : ": " + error));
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
std::shared_ptr<engine::XmlDocument> ReadCopy(const StoreFile& f)
{
    const std::string& path = f.path;
    std::optional<std::string> text;
    std::string error;
    const auto size = engine::files::FileSize(path);
    if (size && *size > kSaveLimits.maxBytes) {
        error = "longer than " + std::to_string(kSaveLimits.maxBytes) + " bytes";
    } else {
        text = engine::files::ReadText(path);
        if (!text) {
            f.report.Error("XML: cannot read " + path);
            return nullptr;
        }
    }
    auto doc = std::make_shared<engine::XmlDocument>();
    const bool parsed = text && doc->Parse(*text, &error, kSaveLimits);
    const DataFileShape* shape = DataFileShape::Of(f.name);
    if (parsed && !shape)
        return doc;
    auto shipped = ParseShipped(f);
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
        f.report.Log("XML: " + path + " held more than the purse holds; it holds the most now.");
        auto full = std::make_shared<engine::XmlDocument>(std::move(mend.mended));
        WriteCopy(f, full->ToString());
        return full;
    }
    const std::string why = !parsed ? error + (mend.faults.empty() ? "" : "; " + mend.faults) : mend.faults;
    f.report.Error("XML: " + path + " is damaged (" + why + "); kept as " + path + ".bad and mended" +
                   (mend.lost.empty()
                        ? ", nothing lost"
                        : "; lost, and made again from the shipped file: " + Listed(mend.lost)));
    auto mended = std::make_shared<engine::XmlDocument>(std::move(mend.mended));
    // The damaged copy stays where it is until it is kept aside, so that
    // nothing it holds is lost; a mend that cannot be kept is read but not saved.
    if (!KeepAside(f, text) || !WriteCopy(f, mended->ToString()))
        f.report.NotSaved("The mended save could not be written; it is mended again next time.");
    f.report.Mended(f.name, mend.lost);
    return mended;
}

// Rewrites the writable copy: `edit` changes each selected node and says how
// many values it set; the file is saved once, whole.
template <class Edit>
bool Rewrite(const StoreFile& f, const std::string& nodePath, const std::string& what, Edit edit)
{
    if (!IOUntility::isFileExists(f.path)) {
        f.report.Error("XML: cannot update " + f.name + ": " + f.path + " is not there");
        return false;
    }
    auto doc = ReadCopy(f);
    if (!doc)
        return false;
    std::string error;
    auto nodes = doc->SelectNodes(nodePath, &error);
    if (!error.empty()) {
        f.report.Error("XML: bad node path " + nodePath + ": " + error);
        return false;
    }
    int changed = 0;
    for (auto& node : nodes)
        changed += edit(node);
    if (!doc->Save(f.path, &error)) {
        f.report.Error("XML: cannot save " + error);
        return false;
    }
    // Saved, but with nothing in it the caller wanted: not a success.
    if (changed == 0) {
        f.report.Error("XML: no record of " + f.name + " takes " + what + "; nothing was changed.");
        return false;
    }
    return true;
}

// Sets keyName = keyValue on the selected records whose idName is exactly the
// decimal text of id ("03" is not 3), or on every one when idName is null.
bool SetValue(const StoreFile& f, const std::string& nodePath, const std::string* idName, int id,
              const std::string& keyName, const std::string& keyValue)
{
    const std::string idText = std::to_string(id);
    return Rewrite(f, nodePath, keyName + " = \"" + keyValue + "\"", [&](engine::XmlNode& node) {
        if (idName && node.Attribute(*idName) != idText)
            return 0;
        node.SetAttribute(keyName, keyValue);
        return 1;
    });
}

// Runs `work` on a data file from the frame thread: after the saves under way
// (so that it sees what they wrote, and never works on a file beside them),
// and telling what it has to tell when it is done.
template <class Work>
auto OnFrameThread(const std::string& name, Work work)
{
    XMLManager::FinishSaving();
    const std::string path = XMLManager::WritablePath(name);
    const auto shipped = engine::Resources::LoadText("XML/" + name);
    StoreReport report;
    const StoreFile f{name, path, shipped.get(), report};
    auto result = work(f);
    report.Tell();
    return result;
}

} // namespace

std::string XMLManager::WritablePath(const std::string& name)
{
    return engine::Application::persistentDataPath() + "/" + name + ".xml";
}

std::optional<XmlNodeList> XMLManager::GetXmlNodeList(const std::string& xmlFileName,
                                                      const std::string& nodePath)
{
    const auto shipped = engine::Resources::LoadText("XML/" + xmlFileName);
    const std::string noCopy;
    StoreReport report;
    auto doc = ParseShipped({xmlFileName, noCopy, shipped.get(), report});
    auto nodes = doc ? Select(std::move(doc), nodePath, report) : std::nullopt;
    report.Tell();
    return nodes;
}

std::optional<XmlNodeList> XMLManager::GetXmlNodeListFromCache(const std::string& xmlFileName,
                                                               const std::string& nodePath)
{
    return OnFrameThread(xmlFileName, [&](const StoreFile& f) -> std::optional<XmlNodeList> {
        auto doc = IOUntility::isFileExists(f.path) ? ReadCopy(f) : CopyShipped(f);
        if (!doc)
            return std::nullopt;
        return Select(std::move(doc), nodePath, f.report);
    });
}

bool XMLManager::SetXml(const std::string& name, const std::string& nodePath, const std::string& idName,
                        int id, const std::string& keyName, const std::string& keyValue)
{
    return OnFrameThread(
        name, [&](const StoreFile& f) { return SetValue(f, nodePath, &idName, id, keyName, keyValue); });
}

bool XMLManager::SetXml(const std::string& name, const std::string& nodePath, int id,
                        const std::string& keyName, const std::string& keyValue)
{
    return SetXml(name, nodePath, "id", id, keyName, keyValue);
}

bool XMLManager::SetXml(const std::string& name, const std::string& nodePath, const std::string& keyName,
                        const std::string& keyValue)
{
    return OnFrameThread(
        name, [&](const StoreFile& f) { return SetValue(f, nodePath, nullptr, 0, keyName, keyValue); });
}

bool XMLManager::SetXmlRecords(const std::string& name, const std::string& nodePath,
                               const std::string& idName, const std::vector<XmlRecordValues>& records)
{
    return OnFrameThread(name, [&](const StoreFile& f) {
        // Every record must find its node, or the save is not what was asked for.
        std::size_t found = 0;
        const bool saved = Rewrite(f, nodePath, "the records asked for", [&](engine::XmlNode& node) {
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
            f.report.Error("XML: " + name + " lacks " + std::to_string(records.size() - found) +
                           " of the records asked for");
            return false;
        }
        return saved;
    });
}

bool XMLManager::SetXml(const XmlValueWrite& write, StoreReport& report)
{
    const StoreFile f{write.name, write.path, write.shipped.get(), report};
    return SetValue(f, write.nodePath, write.idName.empty() ? nullptr : &write.idName, write.id,
                    write.keyName, write.keyValue);
}

void XMLManager::SetXmlLater(const std::string& name, const std::string& nodePath, int id,
                             const std::string& keyName, const std::string& keyValue,
                             std::string_view notSaved)
{
    if (SaveQueue* queue = SaveQueue::Current()) {
        queue->Push(name, nodePath, "id", id, keyName, keyValue, notSaved);
        return;
    }
    if (!SetXml(name, nodePath, id, keyName, keyValue))
        SaveNotices::NotSaved(std::string(notSaved));
}

void XMLManager::SetXmlLater(const std::string& name, const std::string& nodePath, const std::string& keyName,
                             const std::string& keyValue, std::string_view notSaved)
{
    if (SaveQueue* queue = SaveQueue::Current()) {
        queue->Push(name, nodePath, {}, 0, keyName, keyValue, notSaved);
        return;
    }
    if (!SetXml(name, nodePath, keyName, keyValue))
        SaveNotices::NotSaved(std::string(notSaved));
}

void XMLManager::FinishSaving()
{
    if (SaveQueue* queue = SaveQueue::Current())
        queue->Finish();
}
