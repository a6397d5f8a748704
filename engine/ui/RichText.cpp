/*
 * Splits marked-up text into coloured runs in three steps: it cuts the text into plain and tag
 * tokens, pairs closing tags with opening ones on a stack, then walks the tokens with a stack of
 * colours. Tokens hold offsets into the text, so a tag without a partner can be put out just as it
 * was written. ParseColor serves the colour tags and can also be called alone; it reports a value
 * it cannot read as nullopt.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {
namespace {

// Measured from '<' to '>', so a tag has at most 39 characters between its brackets.
constexpr std::size_t kMaxTagLength = 40;

enum class TagKind : std::uint8_t
{
    None, // plain text
    Color,
    Bold,
    Italic,
};

struct Token
{
    std::size_t begin = 0;
    std::size_t end = 0;
    TagKind kind = TagKind::None;
    bool closing = false;
    // Set on both halves of a pair; a tag without it is put out as text.
    bool matched = false;
    glm::vec4 color{1.0f};
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // tolower is undefined for negative values other than EOF, and a plain char may be negative
    // for non-ASCII bytes, hence the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The inside of "<...>": a tag we know, or nothing.
std::optional<Token> ParseTag(std::string_view inside)
{
    Token t;
    if (!inside.empty() && inside.front() == '/') {
        t.closing = true;
        inside.remove_prefix(1);
    }
    if (t.closing) {
        if (EqualsNoCase(inside, "color"))
            t.kind = TagKind::Color;
        else if (EqualsNoCase(inside, "b"))
            t.kind = TagKind::Bold;
        else if (EqualsNoCase(inside, "i"))
            t.kind = TagKind::Italic;
        else
            return std::nullopt;
        return t;
    }
    if (EqualsNoCase(inside, "b")) {
        t.kind = TagKind::Bold;
        return t;
    }
    if (EqualsNoCase(inside, "i")) {
        t.kind = TagKind::Italic;
        return t;
    }
    const auto eq = inside.find('=');
    if (eq == std::string_view::npos || !EqualsNoCase(inside.substr(0, eq), "color"))
        return std::nullopt;
    std::string_view value = inside.substr(eq + 1);
    // The size check keeps a lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const auto c = ParseColor(value);
    if (!c)
        return std::nullopt;
    t.kind = TagKind::Color;
    t.color = *c;
    return t;
}

} // namespace

std::optional<glm::vec4> ParseColor(std::string_view v)
{
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8)
            return std::nullopt;
        // With six digits the loop fills three channels and alpha keeps its 1.
        std::array<float, 4> c{1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < v.size() / 2; ++i) {
            const int hi = HexDigit(v[2 * i]), lo = HexDigit(v[2 * i + 1]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            // The digits "80" give 8 * 16 + 0 = 128, about 0.502.
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return glm::vec4(c[0], c[1], c[2], c[3]);
    }
    static const std::pair<const char*, glm::vec4> kNames[] = {
        {"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}},    {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},         {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    // Names match in upper or lower case; an empty or unknown value falls through to nullopt.
    for (const auto& [name, color] : kNames)
        if (EqualsNoCase(v, name))
            return color;
    return std::nullopt;
}

void ParseRichText(std::string_view text, const glm::vec4& base, TextRuns& out)
{
    // Labels are parsed again whenever their text or colour changes (a fading
    // label, every frame): the working lists and the runs' strings are kept.
    thread_local std::vector<Token> tokens;
    thread_local std::vector<std::size_t> open;
    thread_local std::vector<glm::vec4> colors;
    // The lists still hold what the last call on this thread left in them.
    tokens.clear();
    open.clear();
    colors.clear();

    // Tokens: plain stretches and tags we know.
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<')
            continue;
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos || close - i > kMaxTagLength)
            continue;
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        // In "1 < 2 <b>x</b>" the first '<' finds the '>' of <b>. The '<' in between rejects that
        // stretch, and the scan goes on to find <b> itself; the rejected text stays in the plain
        // stretch because plainStart has not moved.
        if (inside.find('<') != std::string_view::npos)
            continue;
        auto tag = ParseTag(inside);
        if (!tag)
            continue;
        if (i > plainStart)
            tokens.push_back({plainStart, i});
        tag->begin = i;
        tag->end = close + 1;
        tokens.push_back(*tag);
        plainStart = close + 1;
        // The loop's increment then continues just after the '>'.
        i = close;
    }
    if (plainStart < text.size())
        tokens.push_back({plainStart, text.size()});

    // Pair each closing tag with the innermost open tag, which must be of its kind.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == TagKind::None)
            continue;
        // In "<b><color=red>x</b></color>" the </b> meets the colour tag on top of the stack and
        // stays unmatched, then </color> pairs with it. <b> is never closed, so the result is
        // "<b>" in the base colour and "x</b>" in red.
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }

    colors.push_back(base);
    std::size_t runs = 0; // the runs of `out` in use; the rest are reused strings
    auto emit = [&](std::string_view s) {
        if (s.empty())
            return;
        // Neighbouring stretches of equal colour are joined, so a dropped <b> does not split a
        // run.
        if (runs > 0 && out[runs - 1].color == colors.back()) {
            out[runs - 1].text.append(s);
            return;
        }
        if (runs == out.size())
            out.emplace_back();
        out[runs].text.assign(s);
        out[runs].color = colors.back();
        ++runs;
    };
    for (const Token& t : tokens) {
        const std::string_view s = text.substr(t.begin, t.end - t.begin);
        // Matched bold and italic tags take neither branch and so vanish from the output.
        if (t.kind == TagKind::None || !t.matched) {
            emit(s);
        } else if (t.kind == TagKind::Color) {
            // Matched pairs nest properly, so each pop removes the colour its own tag pushed and
            // the base colour stays at the bottom. The tag's alpha is multiplied by the base's
            // alone, so nested tags do not dim each other.
            if (t.closing)
                colors.pop_back();
            else
                colors.push_back({t.color.r, t.color.g, t.color.b, t.color.a * base.a});
        }
    }
    // Drops runs left over from a longer earlier text; an empty text leaves none.
    out.resize(runs);
}

} // namespace engine
