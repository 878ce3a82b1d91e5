#pragma once

namespace zel {

// The sound card as the mixer sees it. The game plays on without one: while
// the device is closed every sound, music and volume call is a no-op.
class AudioDevice {
public:
    // 44100 Hz, signed 16-bit, mono, 1024-sample chunks. False
    // when there is no working device; nothing is left half open then.
    static bool Open();
    static void Close();
    static bool IsOpen();
    // The master volume, 0..128, for every channel and for the music.
    static void SetVolume(int volume);

private:
    AudioDevice() = delete;
};

} // namespace zel
