/*
 * Any bytes as the hall-of-fame file: loaded, ranked against the input's size as a score, then
 * saved under another name.
 */
#include "FuzzFile.h"
#include "game/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder();
    WriteInput("scores.dat", data, size);
    game::HallOfFame table;
    game::LoadHallOfFame(table, "scores.dat");
    game::RankInHallOfFame(static_cast<int>(size), table);
    table.fileName = "out.dat";
    game::SaveHallOfFame(table);
    return 0;
}
