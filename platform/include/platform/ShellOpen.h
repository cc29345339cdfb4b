#pragma once
// Handing a document to the desktop.
#include <functional>
#include <string>

namespace platform {

// Opens the document with the desktop's default handler (xdg-open) and
// returns without waiting for it. False when the handler could not be
// started. When it started but soon gave up (no program for the document,
// no such document), `failed` runs, on a thread of its own. A handler that
// ends badly after it has shown the document for a while (the browser it
// waited for crashed) is not a failure to open it.
bool OpenDocument(const std::string& path, std::function<void()> failed = {});

} // namespace platform
