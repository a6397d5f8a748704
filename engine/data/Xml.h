#pragma once
// A thin layer over pugixml: parse text or a file, select nodes by XPath,
// read and write attributes, build documents, save. Parsing failures come
// back as an error text, never as an exception.
//
// Text from outside (a save file) is read under limits: a text longer than
// maxBytes, or elements nested deeper than maxDepth, fail the parse like
// malformed XML, so a hostile file costs bounded time and memory, here and
// when it is saved again. A parse that fails keeps what it read before the
// damage; IsWhole tells the elements that were read to their end from those
// the damage cut short (and those holding what lies too deep).

#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

class XmlDocument;

// An element of a document. Valid while its document lives.
class XmlNode
{
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node n) : m_node(n) {}

    bool valid() const { return static_cast<bool>(m_node); }
    std::string name() const { return m_node.name(); }
    bool HasAttribute(std::string_view name) const;
    // The attribute's text; empty when the element lacks it.
    std::string Attribute(std::string_view name) const;
    // Every attribute, name and text, in document order.
    std::vector<std::pair<std::string, std::string>> Attributes() const;
    // Sets the attribute, adding it when absent.
    void SetAttribute(std::string_view name, std::string_view value);
    std::vector<XmlNode> Children(std::string_view name = {}) const;
    // Whether it holds anything besides attributes: elements, text, comments.
    bool HasContent() const;
    // A new last child element.
    XmlNode AppendChild(std::string_view name);

    pugi::xml_node raw() const { return m_node; }

private:
    pugi::xml_node m_node;
};

struct XmlLimits
{
    std::size_t maxBytes = 16u << 20;
    int maxDepth = 256; // the root element is at depth 1
};

class XmlDocument
{
public:
    XmlDocument();

    // Returns false and fills `error` when the text is not well-formed XML or
    // breaks the limits; what was read before the damage stays (see IsWhole).
    bool Parse(std::string_view text, std::string* error = nullptr, const XmlLimits& limits = {});
    bool Load(const std::string& path, std::string* error = nullptr, const XmlLimits& limits = {});
    // Starts an empty document with a root element of that name.
    XmlNode Reset(std::string_view rootName);

    // After a Parse that failed: whether the element was read whole, to its
    // end, before the damage, with nothing in it too deep. True after a good parse.
    bool IsWhole(const XmlNode& node) const;

    std::vector<XmlNode> SelectNodes(std::string_view xpath, std::string* error = nullptr) const;
    XmlNode Root() const;

    std::string ToString() const;
    // Saves through a temporary file and a rename: the file at `path` is
    // either the old one or the whole new one, never half of it.
    bool Save(const std::string& path, std::string* error = nullptr) const;

private:
    void MarkCutShort(std::string_view text, std::size_t damageAt);
    bool CheckDepth(int maxDepth);
    void MarkBroken(pugi::xml_node n);

    std::unique_ptr<pugi::xml_document> m_doc;
    // Elements not read whole (internal node pointers), after a failed parse.
    std::unordered_set<const void*> m_broken;
};

} // namespace engine
