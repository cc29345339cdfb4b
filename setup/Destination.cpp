/*
 * Turns the typed folder name into a destination: strips characters a folder name cannot hold,
 * joins the result to the base folder, and accepts only an absolute path without control
 * characters whose last part IsPlainName accepts.
 */
#include "setup/Destination.h"

#include "setup/ProjectFile.h"

#include <algorithm>

namespace setup {

std::string CleanFolderName(const std::string& typed) {
    std::string clean;
    for (char c : typed) {
        if (std::string_view("\"*/:<>?\\|").find(c) == std::string_view::npos) {
            clean += c;
        }
    }
    return clean;
}

std::string JoinDestination(const std::string& base, const std::string& typedName) {
    // An empty base also gets "/", so base "" and name "Game" give "/Game".
    std::string separator = base.empty() || base.back() != '/' ? "/" : "";
    return base + separator + CleanFolderName(typedName);
}

bool IsUsableDestination(const std::string& destination) {
    // With the front a slash and the back not one, rfind below finds a slash with a non-empty last
    // part after it.
    if (destination.size() < 2 || destination.front() != '/' || destination.back() == '/') {
        return false;
    }
    bool control = std::any_of(destination.begin(), destination.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    return !control && IsPlainName(destination.substr(destination.rfind('/') + 1));
}

} // namespace setup
