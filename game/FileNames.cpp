/*
 * Decides by name alone which files are the game's own, which may seed a player's folder and which
 * are leftovers of interrupted writes. It has the platform layer delete the stale leftovers.
 */
#include "game/FileNames.h"

#include "platform/Files.h"

namespace game {
namespace {

bool IsOwnFileName(std::string_view name) {
    for (std::string_view own :
         {"same.ini", "sav.tmp", "scoressame.dat", "scoresend.dat", "scoresrelapse.dat",
          "scoresfalling.dat", "statistics.dat", "daily.dat", "scorecodes.dat"}) {
        if (name == own) {
            return true;
        }
    }
    // The name needs more than four characters, so a bare ".sav" is not taken as a saved game.
    return name.size() > 4 && name.substr(name.size() - 4) == ".sav";
}

} // namespace

bool IsPlainFileName(std::string_view name) {
    // Only '/' is treated as a folder separator.
    return name.find('/') == std::string_view::npos && name != "." && name != "..";
}

bool IsSeedFileName(std::string_view name) {
    return name != "sav.tmp" && IsOwnFileName(name);
}

bool IsTemporaryFileName(std::string_view name) {
    const std::string_view own = platform::NameBeforeTemporarySuffix(name);
    return !own.empty() && IsOwnFileName(own);
}

void RemoveStaleTemporaryFiles(const std::string& folder) {
    platform::RemoveStaleFiles(folder, &IsTemporaryFileName);
}

} // namespace game
