// Any bytes as an input script, line by line: each line parses to a command
// within the documented ranges, or is skipped with a reason (blank and
// comment lines without one).
#include "platform/testing/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at <= script.size()) {
        std::size_t end = script.find('\n', at);
        if (end == std::string_view::npos) {
            end = script.size();
        }
        std::string why;
        auto command = platform::ParseScriptLine(script.substr(at, end - at), why);
        if (command) {
            using Kind = platform::ScriptCommand::Kind;
            if (!why.empty() || command->milliseconds > 600000 ||
                ((command->kind == Kind::Type || command->kind == Kind::Shot) &&
                 command->text.empty())) {
                __builtin_trap();
            }
        }
        at = end + 1;
    }
    return 0;
}
