#pragma once

#include <string>

namespace platform {

// "message box: <caption>: <text>" on standard error, line feeds as "\n".
void WriteMessageBoxLine(const std::string& caption, const std::string& text);

} // namespace platform
