/*
 * Keeps the place, size and opacity of the touch controls, and decides where each may go. Controls
 * are treated as circles on a canvas whose y grows upwards, each anchored to the left or right
 * edge. Loading tries the saved copy, then the shipped layout, then the built-in values. MoveTo
 * and Resize test candidates on a copy with Check and change the layout only when one passes, so a
 * layout that fits keeps fitting.
 */
#include "game/hud/ControlsLayout.h"

#include "engine/core/Log.h"
#include "game/data/ParseNumber.h"
#include "game/data/SaveNotices.h"
#include "game/data/XMLManager.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr const char* kFile = "Controls";
constexpr const char* kRecords = "/Infos/Info";
// Two controls may touch, not overlap; this much is rounding, not overlap.
constexpr float kTouching = 1e-3f;

// Indexed by ControlId through Index, so the order here must follow that of the enum.
constexpr std::array<std::string_view, kControlCount> kNames = {"joystick", "attack", "jump",
                                                                "skill1",   "skill2", "skill3"};

// The layout in a list of records; none when the list is not the game's
// (the data store has already mended what it could).
std::optional<ControlsLayout> Read(const XmlNodeList& records)
{
    // Exactly one record per control is required; one too many or too few refuses the whole list.
    if (records.size() != kControlCount)
        return std::nullopt;
    ControlsLayout layout;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const engine::XmlNode& r = records[i];
        const auto id = ParseInt(r.Attribute("id"));
        const auto right = ParseInt(r.Attribute("right"));
        const auto x = ParseNumber<float>(r.Attribute("x"));
        const auto y = ParseNumber<float>(r.Attribute("y"));
        const auto size = ParseInt(r.Attribute("size"));
        const auto opacity = ParseInt(r.Attribute("opacity"));
        // The id must equal the record's position, so records out of order are refused too. A
        // single bad value drops the whole layout rather than mixing it with defaults.
        if (!id || *id != static_cast<int>(i) || !right || !x || !y || !size || !opacity)
            return std::nullopt;
        // A size out of range is pulled to the nearest limit instead of refusing the layout. Any
        // value of right other than 1 means the left edge.
        layout.places[i] = {
            *right == 1, {*x, *y}, std::clamp(*size, ControlsLayout::kMinSize, ControlsLayout::kMaxSize)};
        // One opacity for all: the first record's.
        if (i == 0)
            layout.SetOpacity(*opacity);
    }
    return layout;
}

// Exact for a float read back (nine significant digits), short for whole numbers.
std::string Number(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

float Distance(glm::vec2 a, glm::vec2 b) { return glm::length(a - b); }

} // namespace

ControlsLayout ControlsLayout::Default()
{
    if (const auto records = XMLManager::GetXmlNodeList(kFile, kRecords))
        if (const auto layout = Read(*records))
            return *layout;
    engine::Debug::LogError("Controls: the shipped layout is not readable; the controls keep their places");
    return {};
}

ControlsLayout ControlsLayout::Load()
{
    // Only readability is tested here. Whether the controls fit the screen is LoadFor's question,
    // because it needs the room.
    if (const auto records = XMLManager::GetXmlNodeListFromCache(kFile, kRecords))
        if (const auto layout = Read(*records))
            return *layout;
    return Default();
}

ControlsLayout ControlsLayout::LoadFor(const ControlsRoom& room)
{
    ControlsLayout layout = Load();
    if (layout.Fits(room))
        return layout;
    engine::Debug::LogWarning("Controls: the saved layout does not fit a " + Number(room.canvas.x) + " x " +
                              Number(room.canvas.y) + " screen; the default layout is used");
    // The default is returned without a fit test of its own.
    return Default();
}

bool ControlsLayout::Save() const
{
    std::vector<XmlRecordValues> records;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const ControlPlace& p = places[i];
        // The opacity is written into every record, though Read takes it from the first only.
        records.push_back({static_cast<int>(i),
                           {{"right", p.fromRight ? "1" : "0"},
                            {"x", Number(p.offset.x)},
                            {"y", Number(p.offset.y)},
                            {"size", std::to_string(p.size)},
                            {"opacity", std::to_string(opacity)}}});
    }
    // The first save makes the copy from the shipped file.
    if (XMLManager::GetXmlNodeListFromCache(kFile, kRecords) &&
        XMLManager::SetXmlRecords(kFile, kRecords, "id", records))
        return true;
    SaveNotices::NotSaved("Your control layout could not be saved.");
    return false;
}

std::string_view ControlsLayout::Name(ControlId id) { return kNames[Index(id)]; }

glm::vec2 ControlsLayout::Centre(ControlId id, const ControlsRoom& room) const
{
    const ControlPlace& p = place(id);
    // Offsets from the right are negative, which keeps a control at the same distance from its
    // edge on any width: -200 is x 1720 on a canvas 1920 wide and 2200 on one 2400 wide.
    return p.fromRight ? glm::vec2{room.canvas.x + p.offset.x, p.offset.y} : p.offset;
}

float ControlsLayout::Radius(ControlId id, const ControlsRoom& room) const
{
    // The size is a percentage of the control's base radius: base 80 at size 150 gives 120.
    return room.baseRadius[Index(id)] * static_cast<float>(place(id).size) / 100.0f;
}

ControlsLayout::Refusal ControlsLayout::Check(ControlId id, const ControlsRoom& room) const
{
    const glm::vec2 c = Centre(id, room);
    const float r = Radius(id, room);
    // The tests run from the edges inwards and the first failure is returned, so a control that is
    // both off the screen and overlapping reports OffScreen.
    if (c.x - r < -kTouching || c.x + r > room.canvas.x + kTouching || c.y - r < -kTouching ||
        c.y + r > room.canvas.y + kTouching)
        return Refusal::OffScreen;
    if (c.y + r > room.canvas.y - room.topBand + kTouching)
        return Refusal::TopBand;
    // A pause radius of 0 means there is no button to avoid.
    if (room.pauseRadius > 0 && Distance(c, room.pauseCentre()) < r + room.pauseRadius - kTouching)
        return Refusal::PauseButton;
    for (int j = 0; j < kControlCount; ++j) {
        const auto other = static_cast<ControlId>(j);
        // Circles that just touch pass: with radii 50 and 70, a distance of 120 is allowed and 119
        // is an overlap.
        if (other != id && Distance(c, Centre(other, room)) < r + Radius(other, room) - kTouching)
            return Refusal::Overlap;
    }
    return Refusal::None;
}

bool ControlsLayout::Fits(const ControlsRoom& room) const
{
    for (int i = 0; i < kControlCount; ++i)
        if (Check(static_cast<ControlId>(i), room) != Refusal::None)
            return false;
    return true;
}

void ControlsLayout::PlaceCentre(ControlId id, glm::vec2 centre, const ControlsRoom& room)
{
    ControlPlace& p = places[Index(id)];
    // The nearer side becomes the anchor, and the exact middle counts as left. The offset is then
    // worked out so that Centre returns the same point on this canvas.
    p.fromRight = centre.x > room.canvas.x * 0.5f;
    p.offset = p.fromRight ? glm::vec2{centre.x - room.canvas.x, centre.y} : centre;
}

ControlsLayout::Refusal ControlsLayout::MoveTo(ControlId id, glm::vec2 centre, const ControlsRoom& room)
{
    const glm::vec2 from = Centre(id, room);
    const auto fitsAt = [&](glm::vec2 c) {
        ControlsLayout trial = *this;
        trial.PlaceCentre(id, c, room);
        return trial.Check(id, room);
    };
    // This verdict on the requested spot is also the final return value, even if the control ends
    // up at a nearer spot. A refusal therefore does not mean that nothing moved.
    const Refusal there = fitsAt(centre);
    if (there == Refusal::None) {
        PlaceCentre(id, centre, room);
        return Refusal::None;
    }
    // Off the edges: held at the edge, as a finger past it would expect.
    const float r = Radius(id, room);
    const glm::vec2 low{r, r};
    const glm::vec2 high{room.canvas.x - r, room.canvas.y - room.topBand - r};
    glm::vec2 best = from;
    float bestMiss = Distance(from, centre);
    const auto consider = [&](glm::vec2 c) {
        // A candidate must be strictly closer to the request than the best so far, which starts as
        // the current place. The control can thus never end up further away than it was.
        if (Distance(c, centre) < bestMiss && fitsAt(c) == Refusal::None) {
            best = c;
            bestMiss = Distance(c, centre);
        }
    };
    // A control larger than the free area would turn the limits round and make the clamp
    // meaningless, so no candidates are tried then.
    if (low.x <= high.x && low.y <= high.y) {
        const glm::vec2 held = glm::clamp(centre, low, high);
        consider(held);
        // Against another control or the pause button: slide along it.
        consider({held.x, from.y});
        consider({from.x, held.y});
        // Else as far along the way as it goes.
        float lo = 0.0f;
        float hi = 1.0f;
        // Twelve halvings narrow the way to 1/4096 of its length, about a quarter unit on a way of
        // 1000. lo moves only to points that fit; if it stays 0 the candidate is the starting
        // point and consider rejects it.
        for (int i = 0; i < 12; ++i) {
            const float mid = (lo + hi) * 0.5f;
            (fitsAt(from + (held - from) * mid) == Refusal::None ? lo : hi) = mid;
        }
        consider(from + (held - from) * lo);
    }
    // Skipped when nothing better was found, so the anchor side is not rewritten for a control
    // that stays put.
    if (best != from)
        PlaceCentre(id, best, room);
    return there;
}

int ControlsLayout::Resize(ControlId id, int size, const ControlsRoom& room)
{
    ControlPlace& p = places[Index(id)];
    const int want = std::clamp(size, kMinSize, kMaxSize);
    const int was = p.size;
    const glm::vec2 centre = Centre(id, room);
    // Down to the size it had, the largest that fits: at its place, or moved
    // in from the edge it would cross.
    const int step = want >= was ? -1 : 1;
    // Ends one step past the old size, so that the old size is tried as well. From 100 to a wanted
    // 130 it tries 130, 129 and so on down to 100; to a wanted 80 it tries 80, 81 and so on up to
    // 100.
    for (int s = want; s != was + step; s += step) {
        ControlsLayout trial = *this;
        trial.places[Index(id)].size = s;
        if (trial.Check(id, room) == Refusal::None) {
            *this = trial;
            return s;
        }
        const float r = trial.Radius(id, room);
        // Clamped from the original centre on each pass, so shifts do not add up from one size to
        // the next.
        const glm::vec2 in = glm::clamp(centre, glm::vec2{r, r},
                                        glm::vec2{room.canvas.x - r, room.canvas.y - room.topBand - r});
        trial.PlaceCentre(id, in, room);
        if (trial.Check(id, room) == Refusal::None) {
            *this = trial;
            return s;
        }
    }
    // Nothing fitted, not even the old size: the layout is unchanged. Callers should show the
    // returned size, not the one they asked for.
    return p.size;
}

// Read sets the opacity through here too, so a stored value obeys the same limits as a chosen one.
void ControlsLayout::SetOpacity(int percent) { opacity = std::clamp(percent, kMinOpacity, kMaxOpacity); }
