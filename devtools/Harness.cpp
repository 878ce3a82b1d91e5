/*
 * Plays a user for scripted runs: it queues made-up SDL events, advances the application by whole
 * physics steps and reads the screen back as pixels or a PNG. Queuing an event changes nothing by
 * itself, so a script presses, runs steps, releases and runs steps again, as the Tap methods do.
 * The window, the event queue and the input state belong to one shared application, so they carry
 * over from one script to the next until ResetInput clears the input. OpenWindow comes first, as
 * the other calls rely on the application it sets up.
 */
#include "devtools/Harness.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "engine/Application.h"
#include "ui/OverlayLine.h"

namespace {

// The screen with anything drawn since the last frame put on it.
SDL_Surface* Screen() {
    // Composing first matters: without it a pixel read could miss drawing that is still pending.
    zel::RenderWindow* window = zel::Application::GetInstance()->GetWindow();
    if (window->HasPendingDrawing()) window->Compose();
    return window->GetScreen();
}

void PushKey(SDLKey key, bool down) {
    // The event starts zeroed, so the fields not set here, such as the modifier keys, read as 0.
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void PushButton(bool down) {
    // The event's own x and y stay 0; the place of a touch comes from the motion event that Touch
    // queues before it.
    SDL_Event event = {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.type = event.type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void PushPadButton(int button, int pad, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.type = event.type;
    event.jbutton.which = static_cast<Uint8>(pad);
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

} // namespace

bool Harness::OpenWindow() {
    zel::Application* app = zel::Application::GetInstance();
    // The setup runs only while the window is closed, so a repeated call keeps the step rate and
    // the overlay writer as they are. A failed Initialize returns before either is set.
    if (!app->GetWindow()->IsOpened()) {
        if (!app->Initialize(320, 240, 16, "Dockvolt")) return false;
        app->SetPhysicsFPS(100);
        app->SetOverlayWriter(OverlayLine());
    }
    return true;
}

void Harness::PressKey(SDLKey key) { PushKey(key, true); }
void Harness::ReleaseKey(SDLKey key) { PushKey(key, false); }

void Harness::MoveTouch(int x, int y) {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    SDL_PushEvent(&event);
}

void Harness::Touch(int x, int y) {
    // The move has to be queued ahead of the press, or the press would count at the previous
    // position.
    MoveTouch(x, y);
    PushButton(true);
}

void Harness::ReleaseTouch() { PushButton(false); }

void Harness::TapKey(SDLKey key, int heldSteps, int releasedSteps) {
    PressKey(key);
    RunSteps(heldSteps);
    ReleaseKey(key);
    RunSteps(releasedSteps);
}

void Harness::TapTouch(int x, int y, int heldSteps, int releasedSteps) {
    Touch(x, y);
    RunSteps(heldSteps);
    ReleaseTouch();
    RunSteps(releasedSteps);
}

void Harness::PressPadButton(int button, int pad) { PushPadButton(button, pad, true); }
void Harness::ReleasePadButton(int button, int pad) { PushPadButton(button, pad, false); }

void Harness::TapPadButton(int button, int pad, int heldSteps, int releasedSteps) {
    PressPadButton(button, pad);
    RunSteps(heldSteps);
    ReleasePadButton(button, pad);
    RunSteps(releasedSteps);
}

void Harness::MoveHat(Uint8 value, int pad, int hat) {
    SDL_Event event = {};
    event.type = SDL_JOYHATMOTION;
    event.jhat.type = SDL_JOYHATMOTION;
    event.jhat.which = static_cast<Uint8>(pad);
    event.jhat.hat = static_cast<Uint8>(hat);
    event.jhat.value = value;
    SDL_PushEvent(&event);
}

void Harness::MoveStick(int axis, Sint16 value, int pad) {
    SDL_Event event = {};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.type = SDL_JOYAXISMOTION;
    event.jaxis.which = static_cast<Uint8>(pad);
    event.jaxis.axis = static_cast<Uint8>(axis);
    event.jaxis.value = value;
    SDL_PushEvent(&event);
}

void Harness::RunSteps(int steps) {
    zel::Application* app = zel::Application::GetInstance();
    for (int i = 0; i < steps; ++i) app->PhysicsStep();
}

void Harness::DrawFrame() { zel::Application::GetInstance()->Draw(); }

void Harness::ResetInput() {
    // Old events are thrown away first, so that a leftover press cannot be handled along with the
    // releases below.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    zel::Application* app = zel::Application::GetInstance();
    // Draining the queue does not undo presses that were already handled, so releases are queued
    // for these keys and for the button. A script that holds a key outside this list must release
    // it itself.
    for (SDLKey key : {SDLK_RIGHT, SDLK_UP, SDLK_LEFT, SDLK_DOWN, SDLK_LCTRL, SDLK_SPACE, SDLK_LSHIFT,
                       SDLK_LALT, SDLK_ESCAPE, SDLK_RETURN, SDLK_BACKSPACE, SDLK_TAB, SDLK_PLUS,
                       SDLK_MINUS})
        PushKey(key, false);
    PushButton(false);
    // The queued releases are handled before the state is published; the pads get no release
    // events, so their state is cleared directly in between.
    app->ProcessSystemEvents();
    app->GetGamepad().Clear();
    app->PublishInput();
}

Harness::Color Harness::PixelAt(int x, int y) {
    SDL_Surface* screen = Screen();
    Color color = {0, 0, 0};
    // A missing screen or a point outside it reads as black, the same as a pixel that really is
    // black.
    if (screen == nullptr || x < 0 || y < 0 || x >= screen->w || y >= screen->h) return color;
    SDL_LockSurface(screen);
    // The pitch is the length of a row in bytes and may include padding, so the row is found in
    // bytes and only then indexed by pixel size.
    const Uint8* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
    Uint32 pixel = 0;
    switch (screen->format->BytesPerPixel) {
    case 2: pixel = reinterpret_cast<const Uint16*>(row)[x]; break;
    case 4: pixel = reinterpret_cast<const Uint32*>(row)[x]; break;
    default: pixel = row[x]; break;
    }
    SDL_UnlockSurface(screen);
    Uint8 r, g, b;
    SDL_GetRGB(pixel, screen->format, &r, &g, &b);
    color = {r, g, b};
    return color;
}

bool Harness::SaveScreenshot(const std::string& path, int scale) {
    SDL_Surface* screen = Screen();
    if (screen == nullptr || scale < 1) return false;
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An error inside libpng jumps back to this setjmp with a nonzero value, so failed setup and
    // later write errors share one cleanup.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, screen->w * scale, screen->h * scale, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One output row at three bytes a pixel: a 320-pixel screen at scale 2 needs 320 * 2 * 3 =
    // 1920 bytes.
    std::vector<png_byte> row(static_cast<size_t>(screen->w) * scale * 3);
    for (int y = 0; y < screen->h; ++y) {
        for (int x = 0; x < screen->w; ++x) {
            Color c = PixelAt(x, y);
            for (int copy = 0; copy < scale; ++copy) {
                // At scale 2, screen pixel x = 5 fills output pixels 10 and 11, which start at
                // bytes 30 and 33.
                size_t at = (static_cast<size_t>(x) * scale + copy) * 3;
                row[at] = static_cast<png_byte>(c.r);
                row[at + 1] = static_cast<png_byte>(c.g);
                row[at + 2] = static_cast<png_byte>(c.b);
            }
        }
        for (int copy = 0; copy < scale; ++copy) png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered bytes, so a write that fails only now still makes the result
    // false.
    return fclose(file) == 0;
}
