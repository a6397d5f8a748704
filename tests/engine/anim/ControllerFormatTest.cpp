// The controller text format: what a good file turns into, the faults that
// stop loading (with the file and line named), and loading through resources.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

using ControllerFormatTest = sftest::EngineTest;

// One text packs in the syntax that is easy to break: comments, quoted names, a CRLF line end and
// operators with no spaces around them. Both states name clip c before the line that defines it,
// so Parse must not reject an unknown clip until it has seen the whole text.
TEST_F(ControllerFormatTest, SyntaxDetailsAreRead)
{
    const char* text = "# comment first\n"
                       "controller \"My Fighter\"   # trailing comment\n"
                       "param int atk = -2\n"
                       "param bool on = true\n"
                       "state a clip c once tag t speed 0.5\n"
                       "state b clip c\n"
                       "default b\n"
                       "clip c 0.5 loop\r\n"
                       "  curve \"left arm/hand\" frame step 0:1\n"
                       "  keys 0.25:2 0.5:3\n"
                       "  event 0.25 Say \"two words\"\n"
                       "  event 0.25 Count 7\n"
                       "  event 0.1 First\n"
                       "end\n"
                       "from a to b when atk==-2 and on != false exit 0.5\n"
                       "from any to a when atk > 3 reenter\n";
    std::string error;
    const auto c = AnimatorController::Parse(text, "t", &error);
    // A failed parse has to end the test here, because everything below reads through c. The
    // streamed error then says which line was refused.
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name(), "My Fighter");
    EXPECT_EQ(c->parameters()[0].intValue, -2);
    // A bool default lands in the same intValue field as an int, with true stored as 1.
    EXPECT_EQ(c->parameters()[1].intValue, 1);
    // The default state is held as an index into states(), not as a name: b is declared second, so
    // it is 1.
    EXPECT_EQ(c->defaultState(), 1);
    const AnimatorState& a = c->states()[0];
    EXPECT_EQ(a.tag, "t");
    EXPECT_FALSE(a.loop) << "'once' overrides the clip";
    // State b says nothing about looping, so it takes the flag from 'clip c 0.5 loop'.
    EXPECT_TRUE(c->states()[1].loop);

    const AnimationClip& clip = c->clips()[0];
    ASSERT_EQ(clip.curves.size(), 1u);
    EXPECT_EQ(clip.curves[0].path, "left arm/hand");
    // The word 'frame' is kept as a Forwarded property, while 'position.w' in the fault table is
    // refused: only names that look like transform properties are held to a fixed set.
    EXPECT_EQ(clip.curves[0].property, AnimatedProperty::Forwarded);
    // One key comes from the curve line itself and two from the 'keys' line, which adds to the
    // curve above it.
    EXPECT_EQ(clip.curves[0].keys.size(), 3u);
    // 0.3 lies between the keys 0.25:2 and 0.5:3. A stepped curve holds the earlier value, 2,
    // where a linear one would give 2.2.
    EXPECT_FLOAT_EQ(clip.curves[0].Evaluate(0.3f), 2.0f) << "stepped";
    // Events come out in time order; equal times keep the file's order.
    ASSERT_EQ(clip.events.size(), 3u);
    // First is written last in the clip but has the earliest time, 0.1. Say and Count share 0.25
    // and must stay in that order, so the sort has to be stable.
    EXPECT_EQ(clip.events[0].method, "First");
    // std::get throws when the variant holds another type, so these two lines also check that
    // quoted words stay a string and a bare 7 becomes an int.
    EXPECT_EQ(std::get<std::string>(clip.events[1].argument), "two words");
    EXPECT_EQ(std::get<int>(clip.events[2].argument), 7);

    const AnimatorTransition& t = c->transitions()[0];
    ASSERT_EQ(t.conditions.size(), 2u);
    EXPECT_EQ(t.conditions[0].op, ConditionOp::Equal);
    // 'atk==-2' must split into a name, an operator and a number, with the minus sign going to the
    // number.
    EXPECT_EQ(t.conditions[0].intValue, -2);
    EXPECT_EQ(t.conditions[1].op, ConditionOp::NotEqual);
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_FLOAT_EQ(t.exitTime, 0.5f);
    // The condition is an int comparison, and from any state such a transition does not restart
    // its own target unless the file says 'reenter'.
    EXPECT_TRUE(c->transitions()[1].canReenter) << "'reenter' overrides the default";
}

// The curve is built by hand, so only Evaluate is under test and not the parser. Times before the
// first key or after the last take that key's value.
TEST_F(ControllerFormatTest, LinearCurvesInterpolateAndHoldTheirEnds)
{
    AnimationCurve c;
    c.keys = {{0.25f, 10}, {0.75f, 20}, {1.0f, 0}};
    EXPECT_FLOAT_EQ(c.Evaluate(0), 10);
    // Halfway from 0.25 to 0.75, so 10 + 0.5 * (20 - 10) = 15.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 15);
    // Halfway from 0.75 to 1.0, where the value falls from 20 to 0.
    EXPECT_FLOAT_EQ(c.Evaluate(0.875f), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 0);
    // The same keys now jump instead of blending: 0.74 still gives 10, where linear would give
    // 19.8, and the new value starts exactly at its key's time.
    c.stepped = true;
    EXPECT_FLOAT_EQ(c.Evaluate(0.74f), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 20);
}

// One malformed text and the fault it must give. Each text should hold a single fault, since only
// one message and one line are compared.
struct BadCase
{
    const char* what;
    const char* text;
    // Counted from 1 over header and text together, so a fault on the text's second line is 6. A
    // clip without 'end' is reported where the clip opens, not where the text runs out. Adding a
    // line to kHeader shifts all these numbers, and the line numbers quoted inside some messages
    // too.
    int line;
    const char* message; // a fragment of it
};

// Every case starts from a good header of four lines.
constexpr const char* kHeader = "controller T\n"   // 1
                                "param int atk\n"  // 2
                                "clip c 1\nend\n"; // 3, 4
// ... and a state on line 5 where it needs one.

const BadCase kBadCases[] = {
    {"unknown parameter", "state a clip c\nfrom a to a when atak == 1\n", 6, "unknown parameter 'atak'"},
    {"unknown state (from)", "state a clip c\nfrom b to a when atk == 1\n", 6, "unknown state 'b'"},
    {"unknown state (to)", "state a clip c\nfrom a to zz exit 1\n", 6, "unknown state 'zz'"},
    {"unknown default", "state a clip c\ndefault idle\n", 6, "unknown state 'idle'"},
    {"bad clip length", "clip d fast\nend\nstate a clip c\n", 5, "bad number 'fast'"},
    {"zero clip length", "clip d 0\nend\nstate a clip c\n", 5, "more than 0 seconds"},
    {"bad int default", "param int n = 1.5\nstate a clip c\n", 5, "bad number '1.5'"},
    {"bad bool default", "param bool b = yes\nstate a clip c\n", 5, "bad bool 'yes'"},
    {"bad key value", "clip d 1\n curve x position.x linear 0:zero\nend\nstate a clip c\n", 6,
     "bad number 'zero'"},
    {"bad exit time", "state a clip c\nfrom a to a exit soon\n", 6, "bad number 'soon'"},
    {"bad int in condition", "state a clip c\nfrom a to a when atk == one\n", 6, "bad number 'one'"},
    {"missing clip", "state a clip walk\n", 5, "clip 'walk', which this file does not define"},
    {"state without clip", "state a tag idle\n", 5, "needs 'clip NAME'"},
    {"duplicate parameter", "state a clip c\nparam bool atk\n", 6, "'atk' is already declared on line 2"},
    {"duplicate state", "state a clip c\nstate a clip c\n", 6, "'a' is already declared on line 5"},
    {"duplicate clip", "state a clip c\nclip c 2\nend\n", 6, "'c' is already defined on line 3"},
    {"duplicate curve", "clip d 1\n curve x active step 0:1\n curve x active step 0:0\nend\nstate a clip c\n",
     7, "already has a curve on 'x' active (line 6)"},
    {"clip without end", "state a clip c\nclip d 1\n  event 0 Go\n", 6, "clip 'd' has no 'end'"},
    {"statement inside a clip", "clip d 1\nstate a clip c\n", 6, "inside clip 'd' (from line 5)"},
    {"end outside a clip", "state a clip c\nend\n", 6, "'end' outside a clip"},
    {"keys out of order", "clip d 1\n curve x position.x linear 0.5:1 0.5:2\nend\nstate a clip c\n", 6,
     "key times must increase"},
    {"key outside the clip", "clip d 1\n curve x position.x linear 1.5:1\nend\nstate a clip c\n", 6,
     "outside the clip (0 to 1)"},
    {"event outside the clip", "clip d 1\n event 2 Go\nend\nstate a clip c\n", 6, "outside the clip"},
    {"bad event argument", "clip d 1\n event 0 Go fast\nend\nstate a clip c\n", 6, "bad argument 'fast'"},
    {"unknown transform property", "clip d 1\n curve x position.w linear 0:1\nend\nstate a clip c\n", 6,
     "unknown transform property 'position.w'"},
    {"bad child path", "clip d 1\n curve a//b scale.x linear 0:1\nend\nstate a clip c\n", 6,
     "bad child path"},
    {"switching off itself", "clip d 1\n curve . active step 0:0\nend\nstate a clip c\n", 6,
     "cannot switch off the object it animates"},
    {"curve without keys", "clip d 1\n curve x scale.x linear\nend\nstate a clip c\n", 6, "has no keys"},
    {"trigger compared", "param trigger hit\nstate a clip c\nfrom any to a when hit == true\n", 7,
     "trigger 'hit' takes no comparison"},
    {"bool without comparison", "param bool on\nstate a clip c\nfrom a to a when on\n", 7,
     "bool 'on' compares"},
    {"int without comparison", "state a clip c\nfrom a to a when atk\n", 6, "int 'atk' needs a comparison"},
    {"float with ==", "param float f\nstate a clip c\nfrom a to a when f == 1\n", 7,
     "float 'f' compares with > or <"},
    {"single =", "state a clip c\nfrom a to a when atk = 1\n", 6, "'=' is not a comparison"},
    {"any without condition", "state a clip c\nfrom any to a\n", 6, "needs a condition or an exit time"},
    {"to any", "state a clip c\nfrom a to any exit 1\n", 6, "not to 'any'"},
    {"reenter from a state", "state a clip c\nfrom a to a exit 1 reenter\n", 6, "from any state only"},
    {"two tags", "state a clip c tag x tag y\n", 5, "'tag' given twice"},
    {"negative speed", "state a clip c speed -1\n", 5, "cannot be negative"},
    {"reserved state name", "state any clip c\n", 5, "'any' is reserved"},
    {"unknown statement", "state a clip c\ntransition a b\n", 6, "unknown statement 'transition'"},
    {"unclosed quote", "state \"a clip c\n", 5, "quote is not closed"},
    {"extra words", "state a clip c\ndefault a b\n", 6, "unexpected 'b'"},
};

// Runs the whole table in one test. The checks are EXPECT rather than ASSERT, so one failing case
// does not hide those after it.
TEST_F(ControllerFormatTest, FaultsNameTheFileAndTheLine)
{
    for (const BadCase& bad : kBadCases) {
        // Adds the case's label to any failure inside this pass of the loop; without it the output
        // would not tell which row failed.
        SCOPED_TRACE(bad.what);
        std::string error;
        const auto c = AnimatorController::Parse(std::string(kHeader) + bad.text, "Anim/Bad", &error);
        EXPECT_FALSE(c);
        const std::string where = "Anim/Bad:" + std::to_string(bad.line) + ": ";
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // message must open with, for example, 'Anim/Bad:6: '.
        EXPECT_EQ(error.rfind(where, 0), 0u) << error;
        EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    }
}

// These texts cannot use kHeader, as the fault lies in the header or in the file as a whole. The
// full message is compared, so each failed parse must replace what the previous one left in error.
TEST_F(ControllerFormatTest, FaultsOfTheWholeFile)
{
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse("\n# nothing\nstate a clip c\n", "f", &error));
    EXPECT_EQ(error, "f:3: expected 'controller NAME' at the start, found 'state'");
    // With no text at all there is no word to quote, so the message drops its 'found' part and the
    // line falls back to 1.
    EXPECT_FALSE(AnimatorController::Parse("", "f", &error));
    EXPECT_EQ(error, "f:1: expected 'controller NAME' at the start");
    // A missing state has no line of its own, so the fault points at the 'controller' line.
    EXPECT_FALSE(AnimatorController::Parse("\ncontroller X\nclip c 1\nend\n", "f", &error));
    EXPECT_EQ(error, "f:2: controller 'X' has no states");
    // This text has no states either, but the repeated line is met first and is the fault
    // reported.
    EXPECT_FALSE(AnimatorController::Parse("controller X\ncontroller Y\n", "f", &error));
    EXPECT_EQ(error, "f:2: a second 'controller' line (the first is on line 1)");
}

TEST_F(ControllerFormatTest, LoadsFromTextResourcesOnceAndLogsFaults)
{
    Resources::RegisterText("Anim/Good", "controller G\nclip c 1\nend\nstate a clip c\n");
    Resources::RegisterText("Anim/Broken", "controller B\nclip c 1\nend\nstate a clip d\n");
    sftest::LogCapture log;

    const auto good = AnimatorController::Load("Anim/Good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->source(), "Anim/Good");
    // Compares the handles, not their contents: the second Load must return the same controller
    // object.
    EXPECT_EQ(AnimatorController::Load("Anim/Good"), good) << "parsed once, then shared";

    EXPECT_FALSE(AnimatorController::Load("Anim/Broken"));
    EXPECT_TRUE(log.Contains("Anim/Broken:4: state 'a' plays clip 'd'"));
    EXPECT_FALSE(AnimatorController::Load("Anim/Missing"));
    EXPECT_TRUE(log.Contains("No animation controller at 'Anim/Missing'"));

    // LoadAll counts the controllers that loaded, not the texts registered: Good counts although
    // it is already loaded, Broken does not.
    EXPECT_EQ(AnimatorController::LoadAll("Anim"), 1);
    // One error each from loading Broken and Missing, and a third when LoadAll tries Broken again,
    // so a failed load is not remembered as done.
    EXPECT_EQ(log.Count(LogType::Error), 3);
}

} // namespace
