// SDL and its audio and video back ends keep a few allocations for the life of
// the process; LeakSanitizer should report only the game's own leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libSDL-1.2\n"
           "leak:libSDL_mixer\n"
           "leak:libSDL_image\n"
           "leak:libasound\n"
           "leak:libpulse\n"
           "leak:libdbus\n"
           "leak:libX11\n";
}
