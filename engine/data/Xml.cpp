#include "engine/data/Xml.h"

#include "engine/data/Files.h"

#include <sstream>

namespace engine {

bool XmlNode::HasAttribute(std::string_view name) const
{
    return static_cast<bool>(m_node.attribute(std::string(name).c_str()));
}

std::string XmlNode::Attribute(std::string_view name) const
{
    return m_node.attribute(std::string(name).c_str()).value();
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value)
{
    const std::string n(name);
    pugi::xml_attribute a = m_node.attribute(n.c_str());
    if (!a)
        a = m_node.append_attribute(n.c_str());
    a.set_value(std::string(value).c_str());
}

std::vector<XmlNode> XmlNode::Children(std::string_view name) const
{
    std::vector<XmlNode> out;
    for (pugi::xml_node c : m_node.children())
        if (c.type() == pugi::node_element && (name.empty() || name == c.name()))
            out.emplace_back(c);
    return out;
}

XmlDocument::XmlDocument() : m_doc(std::make_unique<pugi::xml_document>()) {}

bool XmlDocument::Parse(std::string_view text, std::string* error)
{
    const pugi::xml_parse_result r = m_doc->load_buffer(text.data(), text.size());
    if (!r) {
        if (error)
            *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
        return false;
    }
    if (!m_doc->document_element()) {
        if (error)
            *error = "no root element";
        return false;
    }
    return true;
}

bool XmlDocument::Load(const std::string& path, std::string* error)
{
    auto text = files::ReadText(path);
    if (!text) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    std::string why;
    if (!Parse(*text, &why)) {
        if (error)
            *error = path + ": " + why;
        return false;
    }
    return true;
}

std::vector<XmlNode> XmlDocument::SelectNodes(std::string_view xpath, std::string* error) const
{
    std::vector<XmlNode> out;
    try {
        const pugi::xpath_node_set set = m_doc->select_nodes(std::string(xpath).c_str());
        for (const pugi::xpath_node& n : set)
            if (n.node())
                out.emplace_back(n.node());
    } catch (const pugi::xpath_exception& e) {
        if (error)
            *error = e.what();
    }
    return out;
}

XmlNode XmlDocument::Root() const { return XmlNode(m_doc->document_element()); }

std::string XmlDocument::ToString() const
{
    std::ostringstream ss;
    m_doc->save(ss, "  ", pugi::format_default, pugi::encoding_utf8);
    return ss.str();
}

bool XmlDocument::Save(const std::string& path, std::string* error) const
{
    return files::WriteTextAtomic(path, ToString(), error);
}

} // namespace engine
