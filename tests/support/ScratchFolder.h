#pragma once
// A fresh folder of its own for one test, removed with everything in it.
// By default it is also the working folder while the test runs: CTest runs
// the tests of one executable as parallel processes in the same folder, and
// anything a test writes to its working folder ("sav.tmp", "same.ini", the
// score files, captures) must not meet another test's files.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

class ScratchFolder {
public:
    enum Mode { kEnter, kStay };

    explicit ScratchFolder(Mode mode = kEnter) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "puzzle-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder");
        }
        path_ = pattern;
        if (mode == kEnter) {
            previous_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!previous_.empty()) {
            std::filesystem::current_path(previous_, ec);
        }
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

} // namespace testsupport
