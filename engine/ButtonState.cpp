/*
 * Keeps two bit sets, the buttons held and those pressed in this poll, and reports their union, so
 * Release alone cannot hide a fresh press.
 */
#include "engine/ButtonState.h"

namespace zel {

ButtonState::ButtonState() : held(0), pressedThisPoll(0) {}
ButtonState::~ButtonState() {}

void ButtonState::StartPoll() { pressedThisPoll = 0; }

void ButtonState::Press(uint16_t bits) {
    held |= bits;
    pressedThisPoll |= bits;
}

void ButtonState::Release(uint16_t bits) { held &= static_cast<uint16_t>(~bits); }

void ButtonState::HoldOnly(uint16_t bits) {
    // With 011 held and 110 wanted, this releases 001 and the next line presses 100; 010 is left
    // alone.
    Release(static_cast<uint16_t>(held & ~bits));
    Press(static_cast<uint16_t>(bits & ~held));
}

void ButtonState::Clear() {
    held = 0;
    pressedThisPoll = 0;
}

uint16_t ButtonState::Down() const { return held | pressedThisPoll; }
bool ButtonState::IsDown(uint16_t bits) const { return (Down() & bits) != 0; }

} // namespace zel
