// The player's settings file: fifteen numbers, each followed by a blank, then
// the tileset and background names on lines of their own (CR LF ends).
#include "game/Settings.h"

#include <cstdio>

#include "game/FileNames.h"
#include "game/Game.h"
#include "game/Globals.h"
#include "game/TextScanner.h"
#include "game/WriteFailure.h"
#include "platform/Files.h"

namespace game {

void WriteSettings(const std::string& path) {
    if (!theGame) {
        return;
    }
    const Game& g = *theGame;
    const int values[15] = {g.endlessMode != 0,
                            g.relapseMode != 0,
                            g.fallingMode != 0,
                            g.columns,
                            g.rows,
                            g.colourCount,
                            g.animFrames,
                            reservedSetting1,
                            musicEnabled != 0,
                            soundEnabled != 0,
                            reservedSetting2 != 0,
                            reservedSetting3 != 0,
                            particlesEnabled != 0,
                            reservedSetting4 != 0,
                            scoringLevel};
    std::string out;
    char number[16];
    for (int value : values) {
        std::snprintf(number, sizeof number, "%d ", value);
        out += number;
    }
    out += currentTileset.Get();
    out += "\r\n";
    out += currentBackground.Get();
    out += "\r\n";
    const std::string file = platform::InPlayerFolder(path);
    int error = 0;
    if (!platform::WriteFileAtomically(file, out, true, error)) {
        ReportWriteFailure("The settings were not saved.", platform::AbsolutePath(file), error);
    }
}

namespace {

// Fifteen numbers and two names of at most 500 characters fit in far less;
// anything larger is not a settings file.
constexpr std::uint64_t kMaxSettingsBytes = 64 * 1024;

} // namespace

void ReadSettings(const std::string& path) {
    if (!theGame) {
        return;
    }
    game::TextScanner in(platform::InPlayerFolder(path), kMaxSettingsBytes);
    if (!in.IsOpen()) {
        return;
    }
    Game& g = *theGame;
    // Values a short file lacks keep what they have.
    int endless = g.endlessMode, relapse = g.relapseMode, falling = g.fallingMode;
    int columns = g.columns, rows = g.rows, colours = g.colourCount, frames = g.animFrames;
    int reserved1 = reservedSetting1;
    int flags[6] = {musicEnabled,     soundEnabled,     reservedSetting2,
                    reservedSetting3, particlesEnabled, reservedSetting4};
    int level = scoringLevel;
    in.ReadInts({&endless, &relapse, &falling, &columns, &rows, &colours, &frames, &reserved1});
    for (int& flag : flags) {
        in.ReadFlag(flag);
    }
    in.ReadInt(level);
    in.ReadChar(); // the blank after the last number
    std::string tileset, background;
    bool haveTileset = in.ReadLine(tileset, kSettingTextLimit);
    bool haveBackground = in.ReadLine(background, kSettingTextLimit);

    // A file with values outside the game's limits changes nothing, and so
    // does one with something else where a number belongs (the names would
    // be read from the wrong place) or one that sets more than one mode,
    // which no game can play.
    if (in.Damaged() || in.NotANumber() || (endless != 0) + (relapse != 0) + (falling != 0) > 1 ||
        columns < 1 || columns > kMaxBoardSize || rows < 1 || rows > kMaxBoardSize || colours < 1 ||
        colours > kPaletteSize || frames != 31 || level < 1 || level > 3 ||
        (haveTileset && !game::IsPlainFileName(game::CutAtLineEnd(tileset))) ||
        (haveBackground && !game::IsPlainFileName(game::CutAtLineEnd(background)))) {
        return;
    }
    g.endlessMode = endless != 0;
    g.relapseMode = relapse != 0;
    g.fallingMode = falling != 0;
    g.columns = columns;
    g.rows = rows;
    g.colourCount = colours;
    g.animFrames = frames;
    reservedSetting1 = reserved1;
    musicEnabled = static_cast<std::uint8_t>(flags[0]);
    soundEnabled = static_cast<std::uint8_t>(flags[1]);
    reservedSetting2 = static_cast<std::uint8_t>(flags[2]);
    reservedSetting3 = static_cast<std::uint8_t>(flags[3]);
    particlesEnabled = static_cast<std::uint8_t>(flags[4]);
    reservedSetting4 = static_cast<std::uint8_t>(flags[5]);
    scoringLevel = level;
    if (haveTileset) {
        currentTileset.Set(game::CutAtLineEnd(tileset));
    }
    if (haveBackground) {
        currentBackground.Set(game::CutAtLineEnd(background));
    }
}

} // namespace game
