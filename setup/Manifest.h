#pragma once
// The package manifest: the list of the package's files, one path relative
// to the package folder a line. Setup moves, or on cancel deletes, only the
// files it lists, so a package folder that also holds other files of the
// user (a downloads folder) keeps them.
#include <optional>
#include <string>
#include <vector>

namespace setup {

inline constexpr const char* kManifestName = "package.manifest";
// The mark an installed package leaves while its files are being removed
// (setup/Install.h); never a file of the package.
inline constexpr const char* kInstalledMarkName = "package.installed";

struct Manifest {
    std::vector<std::string> files; // relative paths with "/", in file order
};

// Reads and checks the manifest of a package folder. Refused, with a
// message for the user: no manifest; a line that is absolute, has an empty,
// "." or ".." part or a control character; a path that is not a plain file
// inside the package folder (a folder, a missing file, a symbolic link or a
// path through one).
// With filesMayBeGone, files and folders that are missing pass (a setup
// stopped while removing the package left only some of them).
std::optional<Manifest> LoadManifest(const std::string& packageFolder, std::string* message,
                                     bool filesMayBeGone = false);

} // namespace setup
