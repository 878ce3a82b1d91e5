#pragma once

namespace zel {

// The handheld's buttons as bits of the key state. Each SDL key of the key
// table in RenderWindow sets one bit while it is held.
struct Key {
    enum Code {
        Right = 0x0001,
        Up = 0x0002,
        Left = 0x0004,
        Down = 0x0008,
        LControl = 0x0010,
        Space = 0x0020,
        LShift = 0x0040,
        LAlt = 0x0080,
        Escape = 0x0100,
        Return = 0x0200,
        Backspace = 0x0400,
        Tab = 0x0800,
        VolumeDown = 0x1000,
        VolumeUp = 0x2000
    };
    // Every button but the arrows, Backspace, Tab and the volume: any of
    // them, or a touch, goes on from the splash, the credits and the table.
    static const int ACTION_BUTTONS = LControl | Space | LShift | LAlt | Escape | Return;
};

} // namespace zel
