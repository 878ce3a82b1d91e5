#pragma once

#include <cstdint>

namespace zel {

// Buttons as bits, pressed and released by input events. A press seen during
// a poll of events counts as down until the end of that poll even when its
// release arrived in the same poll, so a quick tap (a touch screen, a button
// mapper sending both events at once) is held for at least one physics step;
// the release takes effect with the next poll. Every source of buttons feeds
// this the same way: StartPoll, then Press and Release as events arrive.
class ButtonState {
public:
    ButtonState();
    virtual ~ButtonState();

    // Forgets the presses of the previous poll; call before each poll.
    void StartPoll();
    void Press(uint16_t bits);
    void Release(uint16_t bits);
    // Presses the bits not yet held and releases the others: for a source
    // that reports its whole state at once, like a pad's hat or stick.
    void HoldOnly(uint16_t bits);
    void Clear();

    // The bits held now or pressed at some time during this poll.
    uint16_t Down() const;
    bool IsDown(uint16_t bits) const;

private:
    uint16_t held;
    uint16_t pressedThisPoll;
};

} // namespace zel
