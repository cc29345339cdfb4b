// Any bytes as a project file: it splits into entries, and the checks that
// guard the names used as files and folders hold for whatever it holds.
#include "setup/ProjectFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const setup::ProjectFile project =
        setup::ProjectFile::Parse(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t total = 0;
    for (std::size_t i = 0; i < project.Count(); ++i) {
        const std::string& entry = project.Entry(static_cast<int>(i));
        if (entry.size() > setup::kMaxEntryLength) {
            __builtin_trap();
        }
        total += setup::FileNamePart(entry).size();
    }
    project.MissingEntry();
    if (setup::CheckProjectNames(project).empty()) {
        // Accepted names are plain names: nothing that leaves a folder.
        for (int index : {setup::kProductName, setup::kProgramFolder}) {
            if (!setup::IsPlainName(project.Entry(index))) {
                __builtin_trap();
            }
        }
    }
    volatile std::size_t sink = total;
    (void)sink;
    return 0;
}
