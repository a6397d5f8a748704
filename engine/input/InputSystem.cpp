/*
 * Gathers input from devices and the script as it arrives and freezes it into one state per frame.
 * Event methods write to pending data: holder bits with edge flags, mouse position, scroll, text,
 * pad axes and a touch queue. BeginFrame lets the script add its events, then latches everything,
 * so GetKey, GetAxis, GetTouch and the like give the same answer all frame. A key or button has
 * separate holder bits for its sources and counts as held while at least one is set.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

constexpr std::size_t Index(KeyCode k)
{
    return static_cast<std::size_t>(k);
}
constexpr std::size_t Index(GamepadButton b)
{
    return static_cast<std::size_t>(b);
}

float DigitalAxis(bool negative, bool positive)
{
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

} // namespace

InputSystem::InputSystem() : m_script(*this)
{
    m_padKeys.fill(KeyCode::None);
    // A pad's Back button also presses Escape by default, so code that checks only the key answers
    // to a pad as well.
    m_padKeys[Index(GamepadButton::Back)] = KeyCode::Escape;
    m_touchQueue.reserve(32);
    m_touchScratch.reserve(32);
    m_blockedTouches.reserve(10);
    m_touchRecords.reserve(10);
    m_touches.reserve(10);
}

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Current()
{
    return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

// ---------------------------------------------------------------- latching

void InputSystem::Latch(Held& h)
{
    // Down and up come from recorded edges, not from comparing held states, so a key pressed and
    // let go between two frames still reports both, with held false.
    h.down = h.pressedEdge;
    h.up = h.releasedEdge;
    h.held = h.holders != 0;
    h.pressedEdge = false;
    h.releasedEdge = false;
}

void InputSystem::BeginFrame()
{
    // A second call in the same engine frame returns early, as latching again would wipe the down
    // and up flags. Without an engine, each call counts as a new frame.
    const int frame = Engine::HasCurrent() ? Engine::Current().time().frameCount : m_latchedFrame + 1;
    if (frame == m_latchedFrame)
        return;
    m_latchedFrame = frame;

    m_script.Apply();

    for (Held& h : m_keys)
        Latch(h);
    for (Held& h : m_mouseButtons)
        Latch(h);
    for (Held& h : m_padButtons)
        Latch(h);

    // The delta needs the previous m_mouse, so it is taken before that is overwritten.
    m_mouseDelta = m_pendingMouse - m_mouse;
    m_mouse = m_pendingMouse;
    m_scroll = m_pendingScroll;
    m_pendingScroll = {0.0f, 0.0f};

    m_text.swap(m_pendingText);
    m_pendingText.clear();

    LatchTouches();
    LatchStick();
}

void InputSystem::LatchStick()
{
    // A nonzero scripted stick hides the pads. A scripted zero is no override, so the pads are
    // read.
    if (glm::length(m_scriptStick) > 0.0f) {
        m_stick = glm::clamp(m_scriptStick, glm::vec2(-1.0f), glm::vec2(1.0f));
        return;
    }
    // Among connected pads the stick pushed furthest wins; on a tie the lower pad index keeps it.
    glm::vec2 best{0.0f};
    for (const PadState& p : m_pads) {
        if (!p.connected)
            continue;
        const glm::vec2 v{p.axes[static_cast<std::size_t>(GamepadAxis::LeftX)],
                          p.axes[static_cast<std::size_t>(GamepadAxis::LeftY)]};
        if (glm::length(v) > glm::length(best))
            best = v;
    }
    const float mag = glm::length(best);
    // With a dead zone of 0.2, for example, a push of 0.2 reads 0 and a push of 0.6 reads (0.6 -
    // 0.2) / (1 - 0.2) = 0.5, so there is no jump at the edge.
    if (mag <= m_deadZone || mag <= 0.0f) {
        m_stick = {0.0f, 0.0f};
        return;
    }
    // Rescale past the dead zone so the stick still reaches full speed smoothly.
    const float scaled = std::min(1.0f, (mag - m_deadZone) / (1.0f - m_deadZone));
    m_stick = glm::clamp(best * (scaled / mag), glm::vec2(-1.0f), glm::vec2(1.0f));
}

void InputSystem::LatchTouches()
{
    // Walk the queued events in order. A touch reports one phase change a
    // frame: an end that comes in the frame the touch began waits for the next
    // frame, and so does everything queued for that finger after it.
    for (TouchRecord& r : m_touchRecords)
        r.beganThisFrame = false;
    // Events that have to wait collect here in order, and the swap after the loop makes them the
    // start of the next frame's queue.
    m_touchScratch.clear();
    auto record = [this](int id) -> TouchRecord* {
        for (TouchRecord& r : m_touchRecords)
            if (r.id == id && !r.ended)
                return &r;
        return nullptr;
    };
    std::vector<int>& blocked = m_blockedTouches;
    blocked.clear();
    for (const TouchEvent& e : m_touchQueue) {
        if (std::find(blocked.begin(), blocked.end(), e.id) != blocked.end()) {
            m_touchScratch.push_back(e);
            continue;
        }
        TouchRecord* r = record(e.id);
        switch (e.kind) {
        case TouchEvent::Kind::Down:
            if (r) {
                // Still held from before: the new touch waits until the old one ends.
                m_touchScratch.push_back(e);
                blocked.push_back(e.id);
                break;
            }
            m_touchRecords.push_back({e.id, e.position, e.position, true, false, false});
            break;
        case TouchEvent::Kind::Move:
            // Several moves in one frame collapse into the last position; a move for a finger with
            // no live record is dropped.
            if (r)
                r->position = e.position;
            break;
        case TouchEvent::Kind::Up:
        case TouchEvent::Kind::Cancel:
            if (!r)
                break;
            // For a quick tap, Down and Up are both queued before one frame: this frame reports
            // Began, and the Up kept here gives Ended in the next.
            if (r->beganThisFrame) {
                m_touchScratch.push_back(e);
                blocked.push_back(e.id);
                break;
            }
            if (e.kind == TouchEvent::Kind::Up)
                r->position = e.position;
            r->ended = true;
            r->canceled = e.kind == TouchEvent::Kind::Cancel;
            // Blocking the id also holds back a new Down for it; otherwise one id would have an
            // ending and a starting record in the same frame.
            blocked.push_back(e.id);
            break;
        }
    }
    m_touchQueue.swap(m_touchScratch);

    m_touches.clear();
    for (TouchRecord& r : m_touchRecords) {
        Touch t;
        t.fingerId = r.id;
        t.position = r.position;
        // A finger that moved in the frame it began shows its newest position with a zero delta,
        // and later deltas count from there.
        t.deltaPosition = r.beganThisFrame ? glm::vec2(0.0f) : r.position - r.latched;
        if (r.beganThisFrame)
            t.phase = TouchPhase::Began;
        else if (r.ended)
            t.phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else
            t.phase = t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        r.latched = r.position;
        m_touches.push_back(t);
    }
    // Ended touches are reported once; their ids are free from now on.
    for (const TouchRecord& r : m_touchRecords)
        if (r.ended)
            m_touchIdUsed[static_cast<std::size_t>(r.id)] = false;
    std::erase_if(m_touchRecords, [](const TouchRecord& r) { return r.ended; });
}

// ---------------------------------------------------------------- reading

bool InputSystem::GetKey(KeyCode key) const
{
    return m_keys[Index(key)].held;
}
bool InputSystem::GetKeyDown(KeyCode key) const
{
    return m_keys[Index(key)].down;
}
bool InputSystem::GetKeyUp(KeyCode key) const
{
    return m_keys[Index(key)].up;
}

bool InputSystem::anyKey() const
{
    // Only keys are scanned: a pad button counts through the key it is mapped to, and mouse
    // buttons do not count.
    return std::any_of(m_keys.begin() + 1, m_keys.end(), [](const Held& h) { return h.held; });
}

bool InputSystem::anyKeyDown() const
{
    return std::any_of(m_keys.begin() + 1, m_keys.end(), [](const Held& h) { return h.down; });
}

float InputSystem::GetAxis(std::string_view name) const
{
    const bool horizontal = name == "Horizontal";
    if (!horizontal && name != "Vertical") {
        assert(false && "unknown input axis");
        return 0.0f;
    }
    float digital = 0.0f;
    if (horizontal) {
        digital = DigitalAxis(GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A),
                              GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) +
                  DigitalAxis(GetGamepadButton(GamepadButton::DpadLeft),
                              GetGamepadButton(GamepadButton::DpadRight));
    } else {
        digital =
            DigitalAxis(GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S),
                        GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W)) +
            DigitalAxis(GetGamepadButton(GamepadButton::DpadDown), GetGamepadButton(GamepadButton::DpadUp));
    }
    // Right arrow plus D-pad right adds up to 2 and is cut to 1; left and right together cancel to
    // 0. Any digital push left over beats the stick, and a sum of 0 lets the stick through.
    digital = std::clamp(digital, -1.0f, 1.0f);
    if (digital != 0.0f)
        return digital;
    return horizontal ? m_stick.x : m_stick.y;
}

bool InputSystem::GetMouseButton(int button) const
{
    return button >= 0 && button < kMouseButtonCount && m_mouseButtons[static_cast<std::size_t>(button)].held;
}
bool InputSystem::GetMouseButtonDown(int button) const
{
    return button >= 0 && button < kMouseButtonCount && m_mouseButtons[static_cast<std::size_t>(button)].down;
}
bool InputSystem::GetMouseButtonUp(int button) const
{
    return button >= 0 && button < kMouseButtonCount && m_mouseButtons[static_cast<std::size_t>(button)].up;
}

const Touch& InputSystem::GetTouch(int index) const
{
    // The index is a place in this frame's list, not a finger id, and can shift when an earlier
    // touch ends. The reference is good only until the next latch rebuilds the list.
    assert(index >= 0 && index < touchCount());
    return m_touches[static_cast<std::size_t>(index)];
}

bool InputSystem::GetGamepadButton(GamepadButton button) const
{
    return m_padButtons[Index(button)].held;
}
bool InputSystem::GetGamepadButtonDown(GamepadButton button) const
{
    return m_padButtons[Index(button)].down;
}
bool InputSystem::GetGamepadButtonUp(GamepadButton button) const
{
    return m_padButtons[Index(button)].up;
}

int InputSystem::gamepadCount() const
{
    return static_cast<int>(
        std::count_if(m_pads.begin(), m_pads.end(), [](const PadState& p) { return p.connected; }));
}

// ---------------------------------------------------------------- settings

void InputSystem::MapGamepadButtonToKey(GamepadButton button, KeyCode key)
{
    const KeyCode old = m_padKeys[Index(button)];
    if (old == key)
        return;
    // A button held during the change lets go of the old key and presses the new one, so the old
    // key is not left stuck. The holders are tested because the held flag is only as fresh as the
    // last latch.
    const bool held = m_padButtons[Index(button)].holders != 0;
    if (held && old != KeyCode::None)
        SetKeyHolder(old, kPadAliasBit, false);
    m_padKeys[Index(button)] = key;
    if (held && key != KeyCode::None)
        SetKeyHolder(key, kPadAliasBit, true);
}

KeyCode InputSystem::gamepadButtonKey(GamepadButton button) const
{
    return m_padKeys[Index(button)];
}

// ---------------------------------------------------------------- devices

void InputSystem::SetHolder(Held& h, std::uint32_t bit, bool on)
{
    // Edges appear only when the first holder arrives or the last one leaves. If keyboard and
    // script both hold a key, the first press sets pressedEdge and only the second release sets
    // releasedEdge.
    const bool before = h.holders != 0;
    h.holders = on ? (h.holders | bit) : (h.holders & ~bit);
    const bool after = h.holders != 0;
    if (!before && after)
        h.pressedEdge = true;
    if (before && !after)
        h.releasedEdge = true;
}

void InputSystem::SetKeyHolder(KeyCode key, std::uint32_t bit, bool on)
{
    if (key == KeyCode::None || key == KeyCode::Count)
        return;
    Held& h = m_keys[Index(key)];
    const bool before = h.holders != 0;
    SetHolder(h, bit, on);
    // Only the first holder types the character, and at the moment of the press, so it keeps its
    // place among the characters from TextEvent.
    if (!before && on) {
        if (key == KeyCode::Backspace)
            m_pendingText.push_back('\b');
        else if (key == KeyCode::Enter)
            m_pendingText.push_back('\n');
    }
}

void InputSystem::SetButtonHolder(GamepadButton button, std::uint32_t bit, bool on)
{
    Held& h = m_padButtons[Index(button)];
    const bool before = h.holders != 0;
    SetHolder(h, bit, on);
    const bool after = h.holders != 0;
    // The mapped key follows the button over all pads: if two pads hold it, the key is let go only
    // when the second one releases.
    if (before != after)
        SetKeyHolder(m_padKeys[Index(button)], kPadAliasBit, after);
}

void InputSystem::KeyEvent(KeyCode key, bool down, bool repeat)
{
    if (key == KeyCode::None || key == KeyCode::Count)
        return;
    if (repeat) {
        // Held keys repeat only for typing.
        if (down && key == KeyCode::Backspace)
            m_pendingText.push_back('\b');
        return;
    }
    SetKeyHolder(key, kKeyboardBit, down);
}

void InputSystem::TextEvent(std::string_view utf8)
{
    // The unsigned cast matters: bytes of multi-byte UTF-8 characters are 0x80 and above and,
    // where char is signed, would compare as negative and be lost.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) // control characters come as keys
            m_pendingText.push_back(c);
}

void InputSystem::MouseMove(glm::vec2 screen)
{
    m_pendingMouse = screen;
}

void InputSystem::MouseButtonEvent(int button, bool down)
{
    if (button < 0 || button >= kMouseButtonCount)
        return;
    SetHolder(m_mouseButtons[static_cast<std::size_t>(button)], kKeyboardBit, down);
}

void InputSystem::MouseWheel(glm::vec2 notches)
{
    // Scroll adds up until the next latch, so two steps of 1 read as 2, whereas for the mouse
    // position only the last value counts.
    m_pendingScroll += notches;
}

int InputSystem::ReserveTouchId()
{
    // The lowest free id is reused: with 0 and 1 taken and 0 then freed, the next touch gets 0.
    // LatchTouches frees an id after reporting its end.
    for (std::size_t i = 0; i < m_touchIdUsed.size(); ++i) {
        if (!m_touchIdUsed[i]) {
            m_touchIdUsed[i] = true;
            return static_cast<int>(i);
        }
    }
    m_touchIdUsed.push_back(true);
    return static_cast<int>(m_touchIdUsed.size() - 1);
}

void InputSystem::QueueTouch(int id, TouchEvent::Kind kind, glm::vec2 position)
{
    m_touchQueue.push_back({id, kind, position});
}

int InputSystem::TouchDown(glm::vec2 screen)
{
    const int id = ReserveTouchId();
    QueueTouch(id, TouchEvent::Kind::Down, screen);
    return id;
}

void InputSystem::TouchMove(int id, glm::vec2 screen)
{
    QueueTouch(id, TouchEvent::Kind::Move, screen);
}
void InputSystem::TouchUp(int id, glm::vec2 screen)
{
    QueueTouch(id, TouchEvent::Kind::Up, screen);
}
void InputSystem::TouchCancel(int id)
{
    // The position is a filler, since LatchTouches reads one only from Up; a canceled touch stays
    // where it last was.
    QueueTouch(id, TouchEvent::Kind::Cancel, {});
}

InputSystem::PadState* InputSystem::Pad(int pad)
{
    if (pad < 0 || pad >= kMaxPads)
        return nullptr;
    return &m_pads[static_cast<std::size_t>(pad)];
}

void InputSystem::GamepadConnected(int pad)
{
    if (PadState* p = Pad(pad))
        p->connected = true;
}

void InputSystem::GamepadDisconnected(int pad)
{
    PadState* p = Pad(pad);
    if (!p)
        return;
    // Each pad owns one bit from bit 2 up: pad 0 has 4, pad 1 has 8. Clearing it button by button
    // gives proper release edges and lets go of mapped keys, while other pads keep their holds.
    for (int b = 0; b < kGamepadButtonCount; ++b)
        SetButtonHolder(static_cast<GamepadButton>(b), 1u << (pad + 2), false);
    *p = PadState{};
}

void InputSystem::GamepadButtonEvent(int pad, GamepadButton button, bool down)
{
    PadState* p = Pad(pad);
    if (!p || button == GamepadButton::Count)
        return;
    p->connected = true;
    SetButtonHolder(button, 1u << (pad + 2), down);
}

void InputSystem::GamepadAxisEvent(int pad, GamepadAxis axis, float value)
{
    PadState* p = Pad(pad);
    if (!p || axis == GamepadAxis::Count)
        return;
    p->connected = true;
    // For a trigger, the values 0.6, 0.8, 0.4 make one press and one release, as SetHolder ignores
    // repeats of the same state. Exactly 0.5 does not count as pressed.
    p->axes[static_cast<std::size_t>(axis)] = value;
    // Triggers also act as buttons, pressed past half way.
    if (axis == GamepadAxis::LeftTrigger)
        SetButtonHolder(GamepadButton::LeftTrigger, 1u << (pad + 2), value > 0.5f);
    else if (axis == GamepadAxis::RightTrigger)
        SetButtonHolder(GamepadButton::RightTrigger, 1u << (pad + 2), value > 0.5f);
}

void InputSystem::ReleaseDevices()
{
    // Only device bits are cleared, so what the script holds stays held. Releases go through the
    // usual setters and show up as edges at the next latch; pads stay connected with their axes at
    // zero.
    for (int k = 0; k < kKeyCount; ++k)
        SetKeyHolder(static_cast<KeyCode>(k), kKeyboardBit, false);
    for (Held& h : m_mouseButtons)
        SetHolder(h, kKeyboardBit, false);
    for (int pad = 0; pad < kMaxPads; ++pad) {
        PadState& p = m_pads[static_cast<std::size_t>(pad)];
        for (int b = 0; b < kGamepadButtonCount; ++b)
            SetButtonHolder(static_cast<GamepadButton>(b), 1u << (pad + 2), false);
        p.axes.fill(0.0f);
    }
    // The cancel is only queued, so these touches report Canceled at a later latch; touches the
    // script still runs are left to it.
    for (const TouchRecord& r : m_touchRecords)
        if (!r.ended && !m_script.OwnsTouch(r.id))
            TouchCancel(r.id);
}

} // namespace engine
