/*
 * Wraps pugixml with limits on size and depth and with a record of damage. Parse keeps whatever
 * could be read even when it fails, and `m_broken` holds the elements that were cut short, still
 * open or too deeply nested, so a caller can salvage the rest by asking IsWhole. XmlNode is a
 * light handle into the document's tree, so Parse and Reset leave earlier handles dangling. Saving
 * builds the full text first and then goes through WriteTextAtomic.
 */
#include "engine/data/Xml.h"

#include "engine/data/Files.h"

#include <cctype>
#include <sstream>

namespace engine {
namespace {

// Where an element that holds no other element ends in `text` (one past its
// '>'), or npos when the text ends first. `nameAt` is its name's offset.
std::size_t EndOfLeaf(std::string_view text, std::size_t nameAt, std::string_view name)
{
    std::size_t i = nameAt + name.size();
    // Tracks quotes because a '>' inside an attribute value does not end the tag, as in <a
    // t="x>y">.
    char quote = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (i >= text.size())
        return std::string_view::npos;
    // A self-closing tag has no end tag to look for.
    if (text[i - 1] == '/')
        return i + 1;
    const std::string endTag = "</" + std::string(name);
    for (std::size_t at = text.find(endTag, i + 1); at != std::string_view::npos;
         at = text.find(endTag, at + 1)) {
        // Only spaces may stand between the name and '>', so a search for "</item" does not stop
        // at "</items>".
        std::size_t j = at + endTag.size();
        while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j])))
            ++j;
        if (j < text.size() && text[j] == '>')
            return j + 1;
    }
    return std::string_view::npos;
}

// Steps back over text and other nodes that are not elements.
pugi::xml_node LastElementChild(pugi::xml_node n)
{
    for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
        if (c.type() == pugi::node_element)
            return c;
    return {};
}

} // namespace

bool XmlNode::HasAttribute(std::string_view name) const
{
    // pugixml wants a null-terminated string, which a string_view does not promise, hence the
    // copy.
    return static_cast<bool>(m_node.attribute(std::string(name).c_str()));
}

// A missing attribute gives an empty string, the same as an empty one; HasAttribute tells them
// apart.
std::string XmlNode::Attribute(std::string_view name) const
{
    return m_node.attribute(std::string(name).c_str()).value();
}

std::vector<std::pair<std::string, std::string>> XmlNode::Attributes() const
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const pugi::xml_attribute a : m_node.attributes())
        out.emplace_back(a.name(), a.value());
    return out;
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
    // An empty name matches every child element; text between elements is skipped.
    for (pugi::xml_node c : m_node.children())
        if (c.type() == pugi::node_element && (name.empty() || name == c.name()))
            out.emplace_back(c);
    return out;
}

// Text counts as content, not just child elements.
bool XmlNode::HasContent() const { return static_cast<bool>(m_node.first_child()); }

XmlNode XmlNode::AppendChild(std::string_view name)
{
    return XmlNode(m_node.append_child(std::string(name).c_str()));
}

XmlDocument::XmlDocument() : m_doc(std::make_unique<pugi::xml_document>()) {}

bool XmlDocument::Parse(std::string_view text, std::string* error, const XmlLimits& limits)
{
    // The set holds addresses of nodes in the old tree, which new nodes may reuse, so the two must
    // be cleared together.
    m_doc->reset();
    m_broken.clear();
    std::string why;
    if (text.size() > limits.maxBytes) {
        why = "longer than " + std::to_string(limits.maxBytes) + " bytes";
    } else {
        const pugi::xml_parse_result r = m_doc->load_buffer(text.data(), text.size());
        if (!r) {
            why = std::string(r.description()) + " at offset " + std::to_string(r.offset);
            MarkCutShort(text, static_cast<std::size_t>(r.offset));
        }
        // Checked after a failure too: what was read is kept, and must be bounded as well.
        if (!CheckDepth(limits.maxDepth) && why.empty())
            why = "nested more than " + std::to_string(limits.maxDepth) + " deep";
        if (why.empty() && !m_doc->document_element())
            why = "no root element";
        // XML has one root: pugixml reads on past it, and a query would see the second one's nodes too.
        for (pugi::xml_node n = m_doc->document_element().next_sibling(); why.empty() && n;
             n = n.next_sibling())
            if (n.type() == pugi::node_element)
                why = "more than one root element";
    }
    if (!why.empty() && error)
        *error = why;
    return why.empty();
}

bool XmlDocument::Load(const std::string& path, std::string* error, const XmlLimits& limits)
{
    // Looks at the size first so that an oversized file is not read into memory. If the size
    // cannot be had, ReadText decides, and Parse checks the length again on what was really read.
    const auto size = files::FileSize(path);
    if (size && *size > limits.maxBytes) {
        m_doc->reset();
        m_broken.clear();
        if (error)
            *error = path + ": longer than " + std::to_string(limits.maxBytes) + " bytes";
        return false;
    }
    auto text = files::ReadText(path);
    if (!text) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    std::string why;
    if (!Parse(*text, &why, limits)) {
        if (error)
            *error = path + ": " + why;
        return false;
    }
    return true;
}

XmlNode XmlDocument::Reset(std::string_view rootName)
{
    m_doc->reset();
    m_broken.clear();
    return XmlNode(m_doc->append_child(std::string(rootName).c_str()));
}

bool XmlDocument::IsWhole(const XmlNode& node) const
{
    // A null handle is not whole. Marking an element marks the elements around it as well, so an
    // unmarked one holds no marked one.
    return node.valid() && !m_broken.count(node.raw().internal_object());
}

// The parser stopped at `damageAt`. Every element it left again is whole; the
// last one it began may be cut short, and those around it are still open.
void XmlDocument::MarkCutShort(std::string_view text, std::size_t damageAt)
{
    pugi::xml_node last;
    // Following the last child element at each level ends at the element begun last, since the
    // parser appends in reading order.
    for (pugi::xml_node n = LastElementChild(*m_doc); n; n = LastElementChild(n))
        last = n;
    if (!last)
        return;
    // This is the offset of the name, not of the '<', or negative when unknown, which counts as
    // cut short. For "<a><b>x</b>" it is 4 for b, whose end is 11, the length of the text: b is
    // whole, and only the open a gets marked.
    const std::ptrdiff_t at = last.offset_debug();
    const std::size_t end =
        at < 0 ? std::string_view::npos : EndOfLeaf(text, static_cast<std::size_t>(at), last.name());
    // At the end of the text the parser names the last character as the damage.
    const std::size_t readTo = damageAt + 1 == text.size() ? text.size() : damageAt;
    if (end == std::string_view::npos || end > readTo)
        MarkBroken(last);
    for (pugi::xml_node p = last.parent(); p && p.type() == pugi::node_element; p = p.parent())
        MarkBroken(p);
}

// Walks the tree without recursion (a hostile file may nest very deep) and
// marks whatever holds an element deeper than the limit.
bool XmlDocument::CheckDepth(int maxDepth)
{
    // The root has depth 1, so a limit of 2 accepts a/b and refuses a/b/c.
    bool within = true;
    pugi::xml_node n = m_doc->first_child();
    int depth = 1;
    while (n) {
        if (n.type() == pugi::node_element && depth > maxDepth) {
            within = false;
            // Stops at the first marked element, because those above it are marked already; that
            // keeps the work small when many elements are too deep.
            for (pugi::xml_node p = n; p && p.type() == pugi::node_element && IsWhole(XmlNode(p));
                 p = p.parent())
                MarkBroken(p);
        }
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // Climbs until some level has a next sibling. The document node has neither sibling nor
        // parent, so past the last element `n` becomes null and the walk ends.
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n)
            n = n.next_sibling();
    }
    return within;
}

void XmlDocument::MarkBroken(pugi::xml_node n) { m_broken.insert(n.internal_object()); }

std::vector<XmlNode> XmlDocument::SelectNodes(std::string_view xpath, std::string* error) const
{
    std::vector<XmlNode> out;
    try {
        // A malformed query throws and ends as an empty list with `error` set; a query that
        // matches nothing leaves `error` alone. Attribute matches carry no node of their own and
        // are dropped.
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
