/*
 * Plays a list of frames through the Sprite it derives from. Step adds the speed to a fractional
 * position and shows the frame under its whole part, while Play, Pause and Stop change only the
 * flag and the position. Images are kept as pointers and not deleted here, so they must outlive
 * the animation.
 */
#include "engine/Animation.h"

#include "engine/Application.h"

namespace zel {

Animation::Animation() : loop(false), playing(false), speed(1.0f), currentFrame(0.0f) {
    Application::GetInstance()->AddAnimation(this);
}

Animation::Animation(Image& first)
    : Sprite(first), frames{&first}, loop(false), playing(false), speed(1.0f), currentFrame(0.0f) {
    Application::GetInstance()->AddAnimation(this);
}

// A copy is a new live animation: it registers itself like any other.
Animation::Animation(const Animation& other)
    : Sprite(other), frames(other.frames), loop(other.loop), playing(other.playing),
      speed(other.speed), currentFrame(other.currentFrame) {
    Application::GetInstance()->AddAnimation(this);
}

// Registers nothing: the target joined the application's list when it was constructed, and a
// second entry would step it twice.
Animation& Animation::operator=(const Animation& other) {
    Sprite::operator=(other);
    frames = other.frames;
    loop = other.loop;
    playing = other.playing;
    speed = other.speed;
    currentFrame = other.currentFrame;
    return *this;
}

Animation::~Animation() { Application::GetInstance()->RemoveAnimation(this); }

void Animation::AddFrame(Image& image) {
    frames.push_back(&image);
    if (frames.size() == 1) Sprite::SetImage(image);
}

void Animation::SetImage(Image& image) {
    frames[static_cast<size_t>(currentFrame)] = &image;
    Sprite::SetImage(image);
}

void Animation::Play() {
    playing = true;
    // Starts over after a run that reached its end, but resumes in place after Pause.
    if (currentFrame >= static_cast<float>(frames.size())) currentFrame = 0.0f;
}

void Animation::Pause() { playing = false; }

void Animation::Stop() {
    playing = false;
    currentFrame = 0.0f;
}

void Animation::SetLoop(bool loop) { this->loop = loop; }
void Animation::SetSpeed(float speed) { this->speed = speed; }
bool Animation::IsPlaying() { return playing; }

void Animation::Step() {
    if (!playing || frames.empty()) return;
    float count = static_cast<float>(frames.size());
    currentFrame += speed;
    // One step may pass the end more than once: with 3 frames and speed 7, position 0 becomes 7,
    // then 4, then 1.
    if (loop)
        while (currentFrame >= count) currentFrame -= count;
    // Without looping, the last frame shown stays on the sprite when the run ends.
    if (currentFrame < count)
        Sprite::SetImage(*frames[static_cast<size_t>(currentFrame)]);
    else
        playing = false;
}

} // namespace zel
