#pragma once
// Where the player keeps the fight's controls: the joystick and the five
// buttons, each at a place of its own and at a size of 50 % to 150 % of its
// own, and one opacity for all of them, 20 % to 100 %: how they show at rest
// (a pressed button lights up opaque, as it always has).
//
// A place is the control's centre in canvas units from the screen's
// lower-left corner, or from its lower-right corner (x up to 0) for a control
// kept on the right, so that each keeps its distance from its own edge on a
// wider or a narrower screen.
//
// The rules (Check): a control lies wholly on the screen and below the top
// band (the bars, the clock and the pause button's row), off the pause
// button, and clear of every other control, so that no control hides or
// takes the touches of another. MoveTo and Resize refuse what breaks them:
// a move goes as far as it may (sliding along what stops it), a size grows
// only as far as there is room.
//
// Kept in the writable data file "Controls" (Controls.xml beside the other
// saves), one record a control in ControlId order; the shipped file is the
// default layout. Read with the data store's checks: a damaged copy is kept
// aside as Controls.xml.bad, mended from the default and the player told. A
// saved layout that does not fit this screen is not used: the default is.

#include <glm/glm.hpp>

#include <array>
#include <string_view>

enum class ControlId
{
    Joystick,
    Attack,
    Jump,
    Skill1,
    Skill2,
    Skill3,
};
inline constexpr int kControlCount = 6;

// The screen the controls go on, and what they must keep clear of.
struct ControlsRoom
{
    glm::vec2 canvas{1280.0f, 720.0f};
    float topBand = 0.0f; // kept clear at the top of the screen
    float pauseBelowTop = 160.0f; // the pause button's centre, under the top's middle
    float pauseRadius = 0.0f;
    std::array<float, kControlCount> baseRadius{}; // each control's at 100 %

    glm::vec2 pauseCentre() const { return {canvas.x * 0.5f, canvas.y - pauseBelowTop}; }
};

struct ControlPlace
{
    bool fromRight = false;
    glm::vec2 offset{0.0f}; // the centre from the anchoring corner
    int size = 100;         // percent

    bool operator==(const ControlPlace&) const = default;
};

class ControlsLayout
{
public:
    static constexpr int kMinSize = 50;
    static constexpr int kMaxSize = 150;
    static constexpr int kMinOpacity = 20;
    static constexpr int kMaxOpacity = 100;

    enum class Refusal
    {
        None,
        OffScreen,   // past an edge of the screen
        TopBand,     // up among the bars and the clock
        PauseButton, // on the pause button
        Overlap,     // on another control
    };

    std::array<ControlPlace, kControlCount> places{};
    int opacity = 45; // percent

    // The shipped layout ("Controls" as it ships).
    static ControlsLayout Default();
    // The saved layout (the default until one is saved), as it is on file.
    static ControlsLayout Load();
    // The saved layout when it fits `room`, else the default.
    static ControlsLayout LoadFor(const ControlsRoom& room);
    // Saves the whole layout in one replace of the file; false (and the
    // player told) when it could not be saved.
    bool Save() const;

    // "joystick", "attack", ... as the file and the scenes name them.
    static std::string_view Name(ControlId id);

    const ControlPlace& place(ControlId id) const { return places[Index(id)]; }
    glm::vec2 Centre(ControlId id, const ControlsRoom& room) const;
    float Radius(ControlId id, const ControlsRoom& room) const;

    // What keeps control `id` from staying where it is, or None.
    Refusal Check(ControlId id, const ControlsRoom& room) const;
    // Every control passes Check.
    bool Fits(const ControlsRoom& room) const;

    // Takes control `id`'s centre toward `centre` (canvas units) as far as
    // the rules let it, and anchors it to the nearer side. Returns what
    // stopped it short, or None when it got there.
    Refusal MoveTo(ControlId id, glm::vec2 centre, const ControlsRoom& room);
    // Sizes control `id` (percent, kept in 50..150) as near to `size` as the
    // rules let it; returns the size it has.
    int Resize(ControlId id, int size, const ControlsRoom& room);
    void SetOpacity(int percent);

    bool operator==(const ControlsLayout&) const = default;

private:
    static std::size_t Index(ControlId id) { return static_cast<std::size_t>(id); }
    void PlaceCentre(ControlId id, glm::vec2 centre, const ControlsRoom& room);
};
