// Any text as "uninst.log": the uninstaller removes only what lies inside the
// installation's folders, and never what a link inside them points to.
//
// Each run builds a small installation in a scratch folder, with a file and
// a folder outside it that links inside point at. In the log, "%D", "%P" and
// "%K" stand for the destination, the applications folder and the desktop
// folder, so the fuzzer reaches paths that are really there.
#include "setup/Uninstall.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Never destroyed, so the exit handler that removes the folder still finds
// its name.
const fs::path& Root() {
    static const fs::path* root = [] {
        std::string pattern = "/tmp/uninstfuzz." + std::to_string(::getpid()) + ".XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        auto* made = new fs::path(pattern);
        std::atexit([] {
            std::error_code error;
            fs::remove_all(Root(), error);
        });
        return made;
    }();
    return *root;
}

void Touch(const fs::path& file) {
    std::ofstream(file) << "x\n";
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The uninstall entries live in the registry file under the data folder.
    setenv("HOME", Root().c_str(), 1);
    setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dest = Root() / "dest";
    const fs::path programs = Root() / "programs";
    const fs::path desktop = Root() / "desktop";
    const fs::path outside = Root() / "outside";
    std::error_code error;
    for (const fs::path& folder : {dest, programs, desktop, outside}) {
        fs::remove_all(folder, error);
    }
    fs::create_directories(dest / "sub", error);
    fs::create_directories(programs / "Group", error);
    fs::create_directories(desktop, error);
    fs::create_directories(outside / "folder", error);
    Touch(dest / "puzzle");
    Touch(dest / "sub" / "data.txt");
    Touch(dest / "uninstall");
    Touch(programs / "Group" / "Game.desktop");
    Touch(desktop / "Game.desktop");
    Touch(outside / "keep.txt");
    Touch(outside / "folder" / "keep.txt");
    fs::create_symlink(outside / "keep.txt", dest / "link", error);
    fs::create_directory_symlink(outside / "folder", dest / "linked", error);
    fs::create_directory_symlink(outside / "folder", programs / "Linked", error);

    std::string log(reinterpret_cast<const char*>(data), size);
    log = Replace(log, "%D", dest.string());
    log = Replace(log, "%P", programs.string());
    log = Replace(log, "%K", desktop.string());
    std::ofstream(dest / "uninst.log", std::ios::binary) << log;

    setup::Uninstall(
        {dest.string(), programs.string(), desktop.string(), (dest / "uninstall").string()});

    if (!fs::exists(outside / "keep.txt") || !fs::exists(outside / "folder" / "keep.txt")) {
        __builtin_trap();
    }
    return 0;
}
