#pragma once
// Reads and writes the five data files. Each ships as the text resource
// "XML/" + name; files the game changes are copied on first read to the
// writable data folder as name + ".xml" and from then on read from and
// written to that copy. Nothing is cached in memory: every call parses again.
//
// A read that fails (a missing resource, a copy that cannot be read) returns
// no list and logs why; the caller stops what it was doing. A writable copy
// is checked against its file's shape (DataFileShape.h) each time it is
// read: one that is too long, nested too deep, does not parse or is out of
// shape is mended, keeping every record and value that can be kept and
// taking the shipped file's for the rest; the damaged copy is kept aside as
// name + ".xml.bad" (the last one only), and the player is told what was
// lost (SaveNotices.h). A damaged save never locks the player out, and loses
// no more than the damage took.
//
// A write that saves nothing the caller asked for (no record matched) or
// cannot be saved reports failure.
//
// The saves a fight makes (SetXmlLater) are finished off the frame thread by
// the saver (SaveQueue.h), so that no frame waits for the disk; every other
// read and write here first waits for those under way, so that it sees what
// they wrote and never works on a file beside them.

#include "engine/core/Resources.h"
#include "engine/data/Xml.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class StoreReport;

// Selected records, in document order; keeps their document alive.
class XmlNodeList
{
public:
    XmlNodeList(std::shared_ptr<engine::XmlDocument> doc, std::vector<engine::XmlNode> nodes)
        : m_doc(std::move(doc)), m_nodes(std::move(nodes))
    {
    }
    std::size_t size() const { return m_nodes.size(); }
    bool empty() const { return m_nodes.empty(); }
    const engine::XmlNode& operator[](std::size_t i) const { return m_nodes[i]; }
    auto begin() const { return m_nodes.begin(); }
    auto end() const { return m_nodes.end(); }

private:
    std::shared_ptr<engine::XmlDocument> m_doc;
    std::vector<engine::XmlNode> m_nodes;
};

// The values to set on one record, the record named by its id.
struct XmlRecordValues
{
    int id = 0;
    std::vector<std::pair<std::string, std::string>> values;
};

// One value to set in a writable copy, with everything its write needs, so
// that the saver's thread can make it without touching the engine.
struct XmlValueWrite
{
    std::string name;                                 // the data file's short name
    std::string path;                                 // its writable copy
    std::shared_ptr<const engine::TextAsset> shipped; // to mend the copy from; null when missing
    std::string nodePath;
    std::string idName; // empty: every selected record
    int id = 0;
    std::string keyName;
    std::string keyValue;
};

class XMLManager
{
public:
    // The shipped file only; never touches the writable folder.
    static std::optional<XmlNodeList> GetXmlNodeList(const std::string& xmlFileName,
                                                     const std::string& nodePath);
    // Through the writable copy, making it from the shipped file when missing.
    static std::optional<XmlNodeList> GetXmlNodeListFromCache(const std::string& xmlFileName,
                                                              const std::string& nodePath);

    // In the writable copy: sets keyName = keyValue on every selected node whose
    // idName attribute is exactly the decimal text of id, then saves the file
    // (also when nothing matched). Returns false when nothing could be written
    // or no record matched.
    static bool SetXml(const std::string& name, const std::string& nodePath, const std::string& idName,
                       int id, const std::string& keyName, const std::string& keyValue);
    static bool SetXml(const std::string& name, const std::string& nodePath, int id,
                       const std::string& keyName, const std::string& keyValue);
    // In the writable copy: sets keyName = keyValue on every selected node.
    static bool SetXml(const std::string& name, const std::string& nodePath, const std::string& keyName,
                       const std::string& keyValue);

    // In the writable copy: for each record, sets its values on the selected
    // node whose idName is the record's id, all in one save. Returns false
    // when nothing could be written or a record found no node.
    static bool SetXmlRecords(const std::string& name, const std::string& nodePath, const std::string& idName,
                              const std::vector<XmlRecordValues>& records);

    // SetXml by id and SetXml on every record, finished by the saver after the
    // saves queued before it, without waiting and without allocating; when it
    // fails, the player is told `notSaved` (SaveNotices.h). Without a saver (a
    // test's bare engine) the value is written at once.
    static void SetXmlLater(const std::string& name, const std::string& nodePath, int id,
                            const std::string& keyName, const std::string& keyValue,
                            std::string_view notSaved);
    static void SetXmlLater(const std::string& name, const std::string& nodePath, const std::string& keyName,
                            const std::string& keyValue, std::string_view notSaved);
    // Waits until the saver has written every value queued, and tells what the
    // saves had to tell. Call it before reading the files by other means.
    static void FinishSaving();
    // The write itself, on any thread: it touches nothing of the engine's, and
    // what it has to tell goes into `report`.
    static bool SetXml(const XmlValueWrite& write, StoreReport& report);

    // Where the writable copy of a data file lives.
    static std::string WritablePath(const std::string& name);
};
