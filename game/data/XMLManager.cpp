#include "game/data/XMLManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "game/data/IOUntility.h"

#include "engine/data/Files.h"

namespace {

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
    std::shared_ptr<engine::XmlDocument> doc;
    if (IOUntility::isFileExists(path)) {
        auto text = engine::files::ReadText(path);
        if (!text) {
            engine::Debug::LogError("XML: cannot read " + path);
            return std::nullopt;
        }
        doc = std::make_shared<engine::XmlDocument>();
        std::string error;
        if (!doc->Parse(*text, &error)) {
            // A damaged save: keep it for a look, start again from the shipped file.
            const std::string bad = path + ".bad";
            engine::Debug::LogError("XML: " + path + " is damaged (" + error + "); kept as " + bad +
                                    " and made again from the shipped file");
            engine::files::DeleteFile(bad);
            if (!engine::files::RenameFile(path, bad)) {
                engine::Debug::LogError("XML: cannot move " + path + " aside");
                return std::nullopt;
            }
            doc = CopyShipped(xmlFileName, path);
        }
    } else {
        doc = CopyShipped(xmlFileName, path);
    }
    if (!doc)
        return std::nullopt;
    return Select(std::move(doc), nodePath);
}

namespace {

template <class Match>
bool Rewrite(const std::string& name, const std::string& nodePath, const std::string& keyName,
             const std::string& keyValue, Match match)
{
    const std::string path = XMLManager::WritablePath(name);
    engine::XmlDocument doc;
    std::string error;
    if (!doc.Load(path, &error)) {
        engine::Debug::LogError("XML: cannot update " + name + ": " + error);
        return false;
    }
    auto nodes = doc.SelectNodes(nodePath, &error);
    if (!error.empty()) {
        engine::Debug::LogError("XML: bad node path " + nodePath + ": " + error);
        return false;
    }
    for (auto& node : nodes)
        if (match(node))
            node.SetAttribute(keyName, keyValue);
    if (!doc.Save(path, &error)) {
        engine::Debug::LogError("XML: cannot save " + error);
        return false;
    }
    return true;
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
