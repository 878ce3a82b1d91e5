#include "engine/SavedFiles.h"

#ifdef DOCKVOLT_WEB
#include <emscripten.h>
#endif

namespace zel {

void SavedFiles::Saved() {
#ifdef DOCKVOLT_WEB
    // The page's storage script (packaging/web/storage.js) copies the folder.
    EM_ASM(if (Module.keepSavedFiles) Module.keepSavedFiles(););
#endif
}

} // namespace zel
