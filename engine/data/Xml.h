#pragma once
// A thin layer over pugixml: parse text or a file, select nodes by XPath,
// read and write attributes, save. Parsing failures come back as an error
// text, never as an exception.

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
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
    // Sets the attribute, adding it when absent.
    void SetAttribute(std::string_view name, std::string_view value);
    std::vector<XmlNode> Children(std::string_view name = {}) const;

    pugi::xml_node raw() const { return m_node; }

private:
    pugi::xml_node m_node;
};

class XmlDocument
{
public:
    XmlDocument();

    // Returns false and fills `error` when the text is not well-formed XML.
    bool Parse(std::string_view text, std::string* error = nullptr);
    bool Load(const std::string& path, std::string* error = nullptr);

    std::vector<XmlNode> SelectNodes(std::string_view xpath, std::string* error = nullptr) const;
    XmlNode Root() const;

    std::string ToString() const;
    // Saves through a temporary file and a rename: the file at `path` is
    // either the old one or the whole new one, never half of it.
    bool Save(const std::string& path, std::string* error = nullptr) const;

private:
    std::unique_ptr<pugi::xml_document> m_doc;
};

} // namespace engine
