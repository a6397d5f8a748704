/*
 * Reads controller text line by line and builds an AnimatorController from it, or reports the
 * first error with its line. Parse gives the text to a Reader, which cuts each line into tokens
 * and picks a handler by the line's first word; while a clip is open, only clip lines are
 * accepted. Handlers check what a single line can show and keep mentions of clips, states and
 * parameters as names. Resolve turns those names into indices after the last line, so a line may
 * use a name declared further down. Errors travel as a thrown ParseError, which Parse catches and
 * turns into a message.
 */
#include "engine/anim/ControllerParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Thrown at the first problem found and caught only in ControllerParser::Parse, so a failed file
// leaves no half-built controller behind. Lines count from 1.
struct ParseError
{
    int line;
    std::string message;
};

enum class TokenKind
{
    Word,
    Quoted,
    Op, // == != < > : =
};

// The kind outlives the quote marks, which are not part of the text: as an event argument, 5
// becomes a number while "5" stays text.
struct Token
{
    std::string text;
    TokenKind kind = TokenKind::Word;
};

std::string Q(std::string_view s)
{
    return "'" + std::string(s) + "'";
}

// Shortest text that reads back as the same float: "0.5", not "0.500000".
std::string Num(float v)
{
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// Includes '!' so that a word stops in front of it: a!=b gives a, != and b.
bool IsOpChar(char c)
{
    return c == '=' || c == '!' || c == '<' || c == '>' || c == ':';
}
// The carriage return counts as space, so files with CRLF line ends read the same as files with
// LF.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Splits one line into words, quoted text and operators. Spaces around an operator are optional,
// so speed>3 and 0.5:1 each give three tokens. A minus sign is not an operator, so -2 stays one
// word.
std::vector<Token> Tokenize(std::string_view line, int lineNo)
{
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsSpace(c)) {
            ++i;
        } else if (c == '#') {
            // A '#' inside quotes does not get here, because the quote branch consumes everything
            // up to the closing quote.
            break;
        } else if (c == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos)
                throw ParseError{lineNo, "a quote is not closed"};
            out.push_back({std::string(line.substr(i + 1, end - i - 1)), TokenKind::Quoted});
            i = end + 1;
        } else if ((c == '=' || c == '!') && i + 1 < line.size() && line[i + 1] == '=') {
            // Tried before the single characters, so == does not come out as two '=' tokens. There
            // is no <= or >=: each gives two tokens, and Condition then rejects the '=' as a
            // value.
            out.push_back({std::string(line.substr(i, 2)), TokenKind::Op});
            i += 2;
        } else if (c == '!') {
            throw ParseError{lineNo, "unexpected '!' (write '!=' to compare)"};
        } else if (IsOpChar(c)) {
            out.push_back({std::string(1, c), TokenKind::Op});
            ++i;
        } else {
            std::size_t j = i;
            while (j < line.size() && !IsSpace(line[j]) && !IsOpChar(line[j]) && line[j] != '"' &&
                   line[j] != '#')
                ++j;
            out.push_back({std::string(line.substr(i, j - i)), TokenKind::Word});
            i = j;
        }
    }
    return out;
}

// The whole text must be one number that fits an int: 12x stops at the x and 3.5 at the point, so
// both return false. On false, out may still have been written.
bool ParseInt(std::string_view s, int& out)
{
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// from_chars accepts inf and nan. A NaN would slip past range checks such as length <= 0, since
// such comparisons with it are false, so isfinite shuts both out.
bool ParseFloat(std::string_view s, float& out)
{
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Words with a meaning inside a transition line. Condition refuses them as parameters, so 'when
// exit 0.5' is reported as a missing parameter instead of using up the exit keyword.
bool IsReservedWord(std::string_view s)
{
    return s == "any" || s == "and" || s == "when" || s == "exit" || s == "to" || s == "reenter" ||
           s == "noreenter";
}

// Collects the statements of one file; names are resolved once the whole file is read.
class Reader
{
public:
    void Read(std::string_view text);

    // Results, moved out by Parse after Read returns. Until Resolve runs, transitions is empty and
    // each state's clip is still -1.
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

private:
    // A condition as written. Whether the value is a bool, an int or a float depends on the
    // parameter's type, and that may be declared further down, so the value stays a token.
    struct PendingCondition
    {
        std::string parameter;
        std::string op; // empty: a bare name
        Token value;
    };
    struct PendingTransition
    {
        std::string from, to;
        std::vector<PendingCondition> conditions;
        bool hasExitTime = false;
        float exitTime = 0;
        int reenter = -1; // -1: the default
        int line = 0;
    };
    // Entry i belongs to states[i]; State appends to both together.
    struct PendingState
    {
        std::string clip;
        int loop = -1; // -1: as the clip
        int line = 0;
    };

    // Reports the line being read. Checks that concern an earlier line, in End, Read and Resolve,
    // pass a stored line to FailAt instead.
    [[noreturn]] void Fail(std::string message) const { throw ParseError{m_line, std::move(message)}; }
    [[noreturn]] static void FailAt(int line, std::string message)
    {
        throw ParseError{line, std::move(message)};
    }

    // Token cursor over the current line.
    bool AtEnd() const { return m_pos >= m_tokens.size(); }
    const Token& Peek() const { return m_tokens[m_pos]; }
    bool PeekWord(std::string_view w) const
    {
        return !AtEnd() && Peek().kind == TokenKind::Word && Peek().text == w;
    }
    // The reference points into m_tokens and stays good until Read replaces the tokens for the
    // next line, so callers can hold it while they read further tokens.
    const Token& Next(std::string_view what)
    {
        if (AtEnd())
            Fail("expected " + std::string(what));
        return m_tokens[m_pos++];
    }
    // Takes a word or quoted text, so a name with spaces can be written in quotes; an operator is
    // refused.
    std::string NextName(std::string_view what)
    {
        const Token& t = Next(what);
        if (t.kind == TokenKind::Op)
            Fail("expected " + std::string(what) + ", found " + Q(t.text));
        return t.text;
    }
    float NextFloat(std::string_view what)
    {
        const Token& t = Next(what);
        float v = 0;
        if (t.kind != TokenKind::Word || !ParseFloat(t.text, v))
            Fail("bad number " + Q(t.text) + " for " + std::string(what));
        return v;
    }
    void ExpectEnd() const
    {
        if (!AtEnd())
            Fail("unexpected " + Q(Peek().text));
    }

    void Statement();
    void ClipStatement();
    void Controller();
    void Parameter();
    void Clip();
    void End();
    void Curve();
    void Keys(AnimationCurve& curve, float length);
    void Event();
    void State();
    void Default();
    void Transition();
    PendingCondition Condition();
    void Resolve();
    void ResolveCondition(const PendingCondition& pc, int line, AnimatorCondition& out) const;
    int StateIndex(const std::string& n, int line) const;

    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    int m_line = 0;
    bool m_sawController = false;
    int m_controllerLine = 0;

    // Line of each declaration, index for index with parameters, clips and states, used to say
    // where an earlier duplicate or an unclosed clip stands.
    std::vector<int> m_parameterLines, m_clipLines, m_stateLines;
    std::vector<PendingState> m_pendingStates;
    std::vector<PendingTransition> m_pendingTransitions;
    std::string m_default;
    // 0 means no default line was read, since real line numbers start at 1.
    int m_defaultLine = 0;

    int m_openClip = -1;           // a clip block is open
    std::vector<int> m_curveLines; // of the open clip
};

void Reader::Read(std::string_view text)
{
    int lineNo = 0;
    std::size_t start = 0;
    // The last line is handled even without a final newline, and an empty text counts as one empty
    // line. nl + 1 is at most text.size(), so the loop ends through the break below, not through
    // this test.
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        ++lineNo;
        m_line = lineNo;
        m_tokens = Tokenize(line, lineNo);
        m_pos = 0;
        if (!m_tokens.empty()) {
            if (m_openClip >= 0)
                ClipStatement();
            else
                Statement();
        }
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    // Checks that need the end of the file. Their order matters: Resolve may fall back to state 0
    // as the default, which exists only because an empty state list is refused first.
    if (m_openClip >= 0)
        FailAt(m_clipLines[static_cast<std::size_t>(m_openClip)],
               "clip " + Q(clips[static_cast<std::size_t>(m_openClip)].name) + " has no 'end'");
    if (!m_sawController)
        FailAt(1, "expected 'controller NAME' at the start");
    if (states.empty())
        FailAt(m_controllerLine, "controller " + Q(name) + " has no states");
    Resolve();
}

void Reader::Statement()
{
    const Token& head = Peek();
    if (!m_sawController) {
        if (head.kind == TokenKind::Word && head.text == "controller") {
            Controller();
            return;
        }
        Fail("expected 'controller NAME' at the start, found " + Q(head.text));
    }
    const std::string& k = head.text;
    if (head.kind != TokenKind::Word)
        Fail("unexpected " + Q(k));
    if (k == "controller")
        Fail("a second 'controller' line (the first is on line " + std::to_string(m_controllerLine) + ")");
    if (k == "param")
        Parameter();
    else if (k == "clip")
        Clip();
    else if (k == "state")
        State();
    else if (k == "default")
        Default();
    else if (k == "from")
        Transition();
    else if (k == "end")
        Fail("'end' outside a clip");
    else if (k == "curve" || k == "keys" || k == "event")
        Fail(Q(k) + " outside a clip");
    else
        Fail("unknown statement " + Q(k));
}

void Reader::ClipStatement()
{
    const Token& head = Peek();
    const std::string& k = head.text;
    if (head.kind == TokenKind::Word) {
        if (k == "curve")
            return Curve();
        if (k == "keys") {
            // Keys is shared with Curve and starts at the first key, so the keyword is stepped
            // over here. The keys go to the latest curve, which lets a long curve run over several
            // lines.
            ++m_pos;
            AnimationClip& clip = clips[static_cast<std::size_t>(m_openClip)];
            if (clip.curves.empty())
                Fail("'keys' before any 'curve' in clip " + Q(clip.name));
            Keys(clip.curves.back(), clip.length);
            return;
        }
        if (k == "event")
            return Event();
        if (k == "end")
            return End();
    }
    Fail(Q(k) + " inside clip " + Q(clips[static_cast<std::size_t>(m_openClip)].name) + " (from line " +
         std::to_string(m_clipLines[static_cast<std::size_t>(m_openClip)]) +
         "): a clip holds 'curve', 'keys' and 'event' lines and closes with 'end'");
}

void Reader::Controller()
{
    ++m_pos;
    name = NextName("the controller's name");
    ExpectEnd();
    m_sawController = true;
    m_controllerLine = m_line;
}

void Reader::Parameter()
{
    ++m_pos;
    const std::string kind = NextName("a parameter kind (bool, int, float or trigger)");
    AnimatorParameter p;
    if (kind == "bool")
        p.type = AnimatorParameterType::Bool;
    else if (kind == "int")
        p.type = AnimatorParameterType::Int;
    else if (kind == "float")
        p.type = AnimatorParameterType::Float;
    else if (kind == "trigger")
        p.type = AnimatorParameterType::Trigger;
    else
        Fail("unknown parameter kind " + Q(kind) + " (bool, int, float or trigger)");
    p.name = NextName("the parameter's name");
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == p.name)
            Fail("parameter " + Q(p.name) + " is already declared on line " +
                 std::to_string(m_parameterLines[i]));
    if (!AtEnd()) {
        const Token& eq = Next("'='");
        if (eq.kind != TokenKind::Op || eq.text != "=")
            Fail("unexpected " + Q(eq.text) + " (a starting value is written '= VALUE')");
        if (p.type == AnimatorParameterType::Trigger)
            Fail("a trigger has no starting value");
        const Token& v = Next("a starting value");
        switch (p.type) {
        case AnimatorParameterType::Bool:
            if (v.text != "true" && v.text != "false")
                Fail("bad bool " + Q(v.text) + " (true or false)");
            p.intValue = v.text == "true" ? 1 : 0;
            break;
        case AnimatorParameterType::Int:
            if (!ParseInt(v.text, p.intValue))
                Fail("bad number " + Q(v.text) + " for int " + Q(p.name));
            break;
        case AnimatorParameterType::Float:
            if (!ParseFloat(v.text, p.floatValue))
                Fail("bad number " + Q(v.text) + " for float " + Q(p.name));
            break;
        case AnimatorParameterType::Trigger:
            break;
        }
        ExpectEnd();
    }
    parameters.push_back(std::move(p));
    m_parameterLines.push_back(m_line);
}

void Reader::Clip()
{
    ++m_pos;
    AnimationClip clip;
    clip.name = NextName("the clip's name");
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip.name)
            Fail("clip " + Q(clip.name) + " is already defined on line " + std::to_string(m_clipLines[i]));
    clip.length = NextFloat("the clip's length");
    if (clip.length <= 0)
        Fail("clip " + Q(clip.name) + " must last more than 0 seconds");
    if (PeekWord("loop")) {
        clip.loop = true;
        ++m_pos;
    }
    ExpectEnd();
    // The index the clip is about to get, taken before the push. From here Read sends lines to
    // ClipStatement until End sets this back to -1.
    m_openClip = static_cast<int>(clips.size());
    clips.push_back(std::move(clip));
    m_clipLines.push_back(m_line);
    m_curveLines.clear();
}

void Reader::End()
{
    ++m_pos;
    ExpectEnd();
    const AnimationClip& clip = clips[static_cast<std::size_t>(m_openClip)];
    // A curve line may come without keys, because later 'keys' lines can supply them; only at
    // 'end' is it certain that none came. The error points at the curve's own line, not at 'end'.
    for (std::size_t i = 0; i < clip.curves.size(); ++i)
        if (clip.curves[i].keys.empty())
            FailAt(m_curveLines[i], "the curve on " + Q(clip.curves[i].path) + " " +
                                        clip.curves[i].propertyName + " has no keys");
    m_openClip = -1;
}

void Reader::Curve()
{
    ++m_pos;
    AnimationClip& clip = clips[static_cast<std::size_t>(m_openClip)];
    AnimationCurve curve;
    curve.path = NextName("the path of the animated object ('.' or a child path)");
    // Checks each name between slashes. For Arm/Hand the parts are 'Arm' (start 0, slash 3) and
    // 'Hand' (start 4, no slash, so the loop stops). 'Arm/' fails on the empty part after the
    // slash, and '..' is refused, so a path cannot climb to a parent.
    if (curve.path != ".") {
        std::size_t start = 0;
        for (;;) {
            const std::size_t slash = curve.path.find('/', start);
            const std::string part =
                curve.path.substr(start, slash == std::string::npos ? slash : slash - start);
            if (part.empty() || part == "." || part == "..")
                Fail("bad child path " + Q(curve.path) +
                     " (child names separated by '/', or '.' for the object)");
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
    }
    curve.propertyName = NextName("a property");
    // A name outside the transform set is accepted unchecked as Forwarded and kept in
    // propertyName. The three transform prefixes are reserved, so rotation.x is an error while
    // tint.r is forwarded.
    const std::string& p = curve.propertyName;
    if (p == "position.x")
        curve.property = AnimatedProperty::PositionX;
    else if (p == "position.y")
        curve.property = AnimatedProperty::PositionY;
    else if (p == "position.z")
        curve.property = AnimatedProperty::PositionZ;
    else if (p == "rotation.z")
        curve.property = AnimatedProperty::RotationZ;
    else if (p == "scale.x")
        curve.property = AnimatedProperty::ScaleX;
    else if (p == "scale.y")
        curve.property = AnimatedProperty::ScaleY;
    else if (p == "active")
        curve.property = AnimatedProperty::Active;
    else if (p.rfind("position.", 0) == 0 || p.rfind("rotation.", 0) == 0 || p.rfind("scale.", 0) == 0)
        Fail("unknown transform property " + Q(p) +
             " (position.x, position.y, position.z, rotation.z, scale.x or scale.y)");
    else
        curve.property = AnimatedProperty::Forwarded;
    if (curve.property == AnimatedProperty::Active && curve.path == ".")
        Fail("a clip cannot switch off the object it animates; animate a child's 'active'");
    for (std::size_t i = 0; i < clip.curves.size(); ++i)
        if (clip.curves[i].path == curve.path && clip.curves[i].propertyName == curve.propertyName)
            Fail("clip " + Q(clip.name) + " already has a curve on " + Q(curve.path) + " " + p + " (line " +
                 std::to_string(m_curveLines[i]) + ")");
    const std::string mode = NextName("'step' or 'linear'");
    if (mode == "step")
        curve.stepped = true;
    else if (mode != "linear")
        Fail("unknown curve mode " + Q(mode) + " ('step' or 'linear')");
    // There may be no keys on this line. The curve joins the clip only after its keys pass the
    // checks, and m_curveLines grows with it so that one index serves both.
    Keys(curve, clip.length);
    clip.curves.push_back(std::move(curve));
    m_curveLines.push_back(m_line);
}

void Reader::Keys(AnimationCurve& curve, float length)
{
    while (!AtEnd()) {
        CurveKey k;
        k.time = NextFloat("a key time (TIME:VALUE)");
        const Token& colon = Next("':' between a key's time and value");
        if (colon.kind != TokenKind::Op || colon.text != ":")
            Fail("expected ':' between a key's time and value, found " + Q(colon.text));
        k.value = NextFloat("a key value");
        if (k.time < 0 || k.time > length)
            Fail("key time " + Num(k.time) + " is outside the clip (0 to " + Num(length) + ")");
        // Compares with the last stored key, even one from an earlier line: after 'keys 0:1
        // 0.5:2', a further 'keys 0.5:3' fails. Strictly rising times leave no two keys with a
        // zero gap between them.
        if (!curve.keys.empty() && k.time <= curve.keys.back().time)
            Fail("key times must increase (" + Num(k.time) + " after " + Num(curve.keys.back().time) + ")");
        curve.keys.push_back(k);
    }
}

void Reader::Event()
{
    ++m_pos;
    AnimationClip& clip = clips[static_cast<std::size_t>(m_openClip)];
    AnimationEvent e;
    e.time = NextFloat("the event's time");
    if (e.time < 0 || e.time > clip.length)
        Fail("event time " + Num(e.time) + " is outside the clip (0 to " + Num(clip.length) + ")");
    const Token& method = Next("the name of the method to call");
    if (method.kind != TokenKind::Word)
        Fail("expected the name of the method to call, found " + Q(method.text));
    e.method = method.text;
    if (!AtEnd()) {
        const Token& a = Next("an argument");
        int i = 0;
        float f = 0;
        // Int is tried before float, so 2 stays an int and 2.0 becomes a float. A whole number too
        // large for int, such as 99999999999, fails ParseInt and is stored as a float.
        if (a.kind == TokenKind::Quoted)
            e.argument = a.text;
        else if (a.kind == TokenKind::Word && ParseInt(a.text, i))
            e.argument = i;
        else if (a.kind == TokenKind::Word && ParseFloat(a.text, f))
            e.argument = f;
        else
            Fail("bad argument " + Q(a.text) + " (a number, or text in quotes)");
        ExpectEnd();
    }
    // Keeps events sorted by time whatever their order in the file. upper_bound finds the first
    // later event, so equal times keep file order: with 0.2 and 0.5 stored, another 0.5 goes last.
    const auto at = std::upper_bound(clip.events.begin(), clip.events.end(), e.time,
                                     [](float t, const AnimationEvent& x) { return t < x.time; });
    clip.events.insert(at, std::move(e));
}

void Reader::State()
{
    ++m_pos;
    AnimatorState s;
    PendingState pending;
    pending.line = m_line;
    s.name = NextName("the state's name");
    if (s.name == "any")
        Fail("'any' is reserved for transitions from any state");
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == s.name)
            Fail("state " + Q(s.name) + " is already declared on line " + std::to_string(m_stateLines[i]));
    // Options may come in any order, each at most once. pending.loop needs no flag, since -1
    // already says that neither loop nor once was seen.
    bool hasClip = false, hasTag = false, hasSpeed = false;
    while (!AtEnd()) {
        const Token& option = Next("an option");
        const std::string& o = option.text;
        if (option.kind != TokenKind::Word)
            Fail("unexpected " + Q(o));
        if (o == "clip") {
            if (hasClip)
                Fail("'clip' given twice");
            pending.clip = NextName("the clip's name");
            hasClip = true;
        } else if (o == "tag") {
            if (hasTag)
                Fail("'tag' given twice (a state has one tag)");
            s.tag = NextName("the tag");
            hasTag = true;
        } else if (o == "speed") {
            if (hasSpeed)
                Fail("'speed' given twice");
            s.speed = NextFloat("the speed");
            if (s.speed < 0)
                Fail("the speed cannot be negative");
            hasSpeed = true;
        } else if (o == "loop" || o == "once") {
            if (pending.loop >= 0)
                Fail("'loop' or 'once' given twice");
            pending.loop = o == "loop" ? 1 : 0;
        } else {
            Fail("unknown state option " + Q(o) + " (clip, tag, speed, loop or once)");
        }
    }
    if (!hasClip)
        Fail("state " + Q(s.name) + " needs 'clip NAME'");
    states.push_back(std::move(s));
    m_stateLines.push_back(m_line);
    m_pendingStates.push_back(std::move(pending));
}

void Reader::Default()
{
    ++m_pos;
    if (m_defaultLine > 0)
        Fail("a second 'default' line (the first is on line " + std::to_string(m_defaultLine) + ")");
    m_default = NextName("the default state's name");
    ExpectEnd();
    m_defaultLine = m_line;
}

void Reader::Transition()
{
    ++m_pos;
    PendingTransition t;
    t.line = m_line;
    t.from = NextName("the state the transition leaves ('any' or a state)");
    if (!PeekWord("to"))
        Fail(AtEnd() ? "expected 'to'" : "expected 'to', found " + Q(Peek().text));
    ++m_pos;
    t.to = NextName("the state the transition enters");
    if (t.to == "any")
        Fail("a transition goes to one state, not to 'any'");
    bool sawWhen = false;
    while (!AtEnd()) {
        const Token& option = Next("an option");
        const std::string& o = option.text;
        if (option.kind != TokenKind::Word)
            Fail("unexpected " + Q(o));
        if (o == "when") {
            if (sawWhen)
                Fail("'when' given twice (join conditions with 'and')");
            // Condition stops before 'and' or the next option, so the loop below gathers the whole
            // list: 'when speed > 3 and hit exit 0.9' gives two conditions and leaves 'exit' for
            // the outer loop.
            sawWhen = true;
            t.conditions.push_back(Condition());
            while (PeekWord("and")) {
                ++m_pos;
                t.conditions.push_back(Condition());
            }
        } else if (o == "exit") {
            if (t.hasExitTime)
                Fail("'exit' given twice");
            t.hasExitTime = true;
            t.exitTime = NextFloat("the exit time");
            if (t.exitTime < 0)
                Fail("the exit time cannot be negative");
        } else if (o == "reenter" || o == "noreenter") {
            if (t.reenter >= 0)
                Fail("'reenter' or 'noreenter' given twice");
            if (t.from != "any")
                Fail(Q(o) + " applies to transitions from any state only");
            t.reenter = o == "reenter" ? 1 : 0;
        } else {
            Fail("unknown transition option " + Q(o) + " (when, exit, reenter or noreenter)");
        }
    }
    // With nothing to wait for, such a transition would be open at all times, from every state.
    // One that leaves a named state may have neither.
    if (t.from == "any" && t.conditions.empty() && !t.hasExitTime)
        Fail("a transition from any state needs a condition or an exit time");
    m_pendingTransitions.push_back(std::move(t));
}

Reader::PendingCondition Reader::Condition()
{
    PendingCondition c;
    const Token& name = Next("a parameter in the condition");
    if (name.kind != TokenKind::Word || IsReservedWord(name.text))
        Fail("expected a parameter in the condition, found " + Q(name.text));
    c.parameter = name.text;
    // A bare name leaves op empty, which ResolveCondition accepts for triggers only.
    if (!AtEnd() && Peek().kind == TokenKind::Op) {
        const Token& op = Next("a comparison");
        if (op.text == "=")
            Fail("'=' is not a comparison (write '==')");
        if (op.text == ":")
            Fail("unexpected ':' in a condition");
        // Of the operators Tokenize makes, only ==, !=, < and > get this far. ResolveCondition
        // relies on that when it takes its last int case to be '<'.
        c.op = op.text;
        c.value = Next("a value to compare with");
        if (c.value.kind != TokenKind::Word)
            Fail("bad value " + Q(c.value.text) + " in the condition");
    }
    return c;
}

int Reader::StateIndex(const std::string& n, int line) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n)
            return static_cast<int>(i);
    FailAt(line, "unknown state " + Q(n));
}

void Reader::ResolveCondition(const PendingCondition& pc, int line, AnimatorCondition& out) const
{
    int index = -1;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == pc.parameter)
            index = static_cast<int>(i);
    if (index < 0)
        FailAt(line, "unknown parameter " + Q(pc.parameter) + " in a condition");
    out.parameter = index;
    const AnimatorParameter& p = parameters[static_cast<std::size_t>(index)];
    const std::string& v = pc.value.text;
    switch (p.type) {
    case AnimatorParameterType::Trigger:
        if (!pc.op.empty())
            FailAt(line, "trigger " + Q(p.name) + " takes no comparison; write just its name");
        out.op = ConditionOp::TriggerSet;
        return;
    case AnimatorParameterType::Bool:
        // A bool must be compared: a bare name has an empty op and fails here too, so it is
        // written 'grounded == true'.
        if (pc.op != "==" && pc.op != "!=")
            FailAt(line, "bool " + Q(p.name) + " compares with '== true', '== false' or '!='");
        if (v != "true" && v != "false")
            FailAt(line, "bad bool " + Q(v) + " (true or false)");
        out.op = pc.op == "==" ? ConditionOp::Equal : ConditionOp::NotEqual;
        out.intValue = v == "true" ? 1 : 0;
        return;
    case AnimatorParameterType::Int:
        if (pc.op.empty())
            FailAt(line, "int " + Q(p.name) + " needs a comparison (==, !=, > or <)");
        if (!ParseInt(v, out.intValue))
            FailAt(line, "bad number " + Q(v) + " for int " + Q(p.name));
        out.op = pc.op == "=="   ? ConditionOp::Equal
                 : pc.op == "!=" ? ConditionOp::NotEqual
                 : pc.op == ">"  ? ConditionOp::Greater
                                 : ConditionOp::Less;
        return;
    case AnimatorParameterType::Float:
        if (pc.op != ">" && pc.op != "<")
            FailAt(line, "float " + Q(p.name) + " compares with > or <");
        if (!ParseFloat(v, out.floatValue))
            FailAt(line, "bad number " + Q(v) + " for float " + Q(p.name));
        out.op = pc.op == ">" ? ConditionOp::Greater : ConditionOp::Less;
        return;
    }
}

void Reader::Resolve()
{
    for (std::size_t i = 0; i < states.size(); ++i) {
        const PendingState& ps = m_pendingStates[i];
        AnimatorState& s = states[i];
        for (std::size_t c = 0; c < clips.size(); ++c)
            if (clips[c].name == ps.clip)
                s.clip = static_cast<int>(c);
        if (s.clip < 0)
            FailAt(ps.line,
                   "state " + Q(s.name) + " plays clip " + Q(ps.clip) + ", which this file does not define");
        // An option on the state wins over the clip: with a looping clip, 'once' (0) gives false
        // and no option (-1) gives true.
        s.loop = ps.loop >= 0 ? ps.loop == 1 : clips[static_cast<std::size_t>(s.clip)].loop;
    }
    // Without a default line the first declared state is used; Read has made sure there is one.
    defaultState = m_defaultLine > 0 ? StateIndex(m_default, m_defaultLine) : 0;
    for (const PendingTransition& pt : m_pendingTransitions) {
        AnimatorTransition t;
        t.line = pt.line;
        t.from = pt.from == "any" ? AnimatorTransition::kAnyState : StateIndex(pt.from, pt.line);
        t.to = StateIndex(pt.to, pt.line);
        t.hasExitTime = pt.hasExitTime;
        t.exitTime = pt.exitTime;
        // Decides canReenter when the line does not. 'from any to Hurt when hit', with hit a
        // trigger, gives true; 'from any to Fall when height > 2' gives false. An explicit reenter
        // or noreenter overrides either.
        bool consumesTrigger = false;
        for (const PendingCondition& pc : pt.conditions) {
            AnimatorCondition c;
            ResolveCondition(pc, pt.line, c);
            consumesTrigger = consumesTrigger || c.op == ConditionOp::TriggerSet;
            t.conditions.push_back(c);
        }
        // A trigger is used up when taken, so restarting on it cannot repeat by itself.
        t.canReenter = pt.reenter >= 0 ? pt.reenter == 1 : consumesTrigger;
        transitions.push_back(std::move(t));
    }
}

} // namespace

// On failure, error (when given) receives text such as "Anim/Hero:12: unknown state 'Run'"; on
// success it is left untouched.
std::shared_ptr<AnimatorController> ControllerParser::Parse(std::string_view text, std::string_view source,
                                                            std::string* error)
{
    Reader r;
    // Only ParseError becomes a message; other exceptions, such as running out of memory, pass on
    // to the caller.
    try {
        r.Read(text);
    } catch (const ParseError& e) {
        if (error)
            *error = std::string(source) + ":" + std::to_string(e.line) + ": " + e.message;
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->m_name = std::move(r.name);
    c->m_source = std::string(source);
    c->m_parameters = std::move(r.parameters);
    c->m_clips = std::move(r.clips);
    c->m_states = std::move(r.states);
    c->m_transitions = std::move(r.transitions);
    c->m_defaultState = r.defaultState;
    // Must follow the moves above: Finish reads the clips and transitions and writes the
    // transition lists into the states.
    c->Finish();
    return c;
}

} // namespace engine
