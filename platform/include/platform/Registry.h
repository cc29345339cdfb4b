#pragma once
// A persistent store of keys and values (setup's installation records).

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A small store of keys and values that stands in for a system registry.
// It lives in one text file in the installer's folder of the user's data
// folder (RegistryFilePath) and is rewritten through a temporary file and a
// rename, so a crash never leaves half a file. Keys are paths written with
// "\"; value names are compared without regard to case; the default value
// has the empty name. The file is outside input: anything but a regular
// file of a size it can have reads as empty and is never written over.
using RegistryValues = std::vector<std::pair<std::string, std::string>>;

std::string RegistryFilePath();

// Empty when the registry file can be used (or is not there yet); else what
// is wrong with it, in words for the user, naming the file.
std::string RegistryProblem();

std::optional<std::string> RegistryRead(const std::string& key, const std::string& name);

// Sets (adds or replaces) the given values of one key.
bool RegistryWrite(const std::string& key, const RegistryValues& values);

// Removes a key and its values; the file goes when nothing is left in it.
bool RegistryDeleteKey(const std::string& key);

// The direct subkeys of a key that hold values, by their last name.
std::vector<std::string> RegistrySubkeys(const std::string& key);

} // namespace platform
