#pragma once

namespace zel {

class SoundBuffer;

// Plays a sound effect it does not own on the first free mixer channel.
class Sound {
public:
    Sound();
    explicit Sound(SoundBuffer* buffer);
    virtual ~Sound();

    void Play();

private:
    SoundBuffer* buffer;
};

} // namespace zel
