/*
 * Passes flush requests to the page's storage script, and hooks file writes so that those under
 * the data folder request one.
 */
#include "backends/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include "platform/serialization/AtomicFile.h"

namespace web {

void BrowserStorage::Flush() { EM_ASM({ Module.tambrelStorage.flush(); }); }

void BrowserStorage::FlushAfterEverySave() {
  engine::AtomicFile::SetWrittenHook([](const std::filesystem::path& file) {
    if (file.native().starts_with(Folder().native())) Flush();
  });
}

}  // namespace web
