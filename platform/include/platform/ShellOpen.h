#pragma once
// Handing a document to the desktop.
#include <string>

namespace platform {

// Opens the document with the desktop's default handler (xdg-open) and
// returns without waiting for it. False when the handler could not be
// started; whether the handler then finds the file is its own business.
bool OpenDocument(const std::string& path);

} // namespace platform
