#pragma once

#include <vector>

#include "engine/Sprite.h"

namespace zel {

// A sprite that steps through a list of frames, one physics step at a time.
// Every animation is registered with the application from construction to
// destruction, and the application steps it whether it plays or not.
class Animation : public Sprite {
public:
    Animation();
    explicit Animation(Image& first);
    Animation(const Animation& other);
    Animation& operator=(const Animation& other);
    virtual ~Animation();

    void AddFrame(Image& image);
    void SetImage(Image& image);
    void Play();
    void Pause();
    void Stop();
    void SetLoop(bool loop);
    void SetSpeed(float speed);
    bool IsPlaying();
    void Step();

private:
    std::vector<Image*> frames;
    bool loop;
    bool playing;
    float speed;
    float currentFrame;
};

} // namespace zel
