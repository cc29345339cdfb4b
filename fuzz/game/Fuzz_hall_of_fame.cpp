#include "FuzzFile.h"
#include "game/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder();
    WriteInput("scores.dat", data, size);
    HallOfFame table;
    LoadHallOfFame(table, "scores.dat");
    RankInHallOfFame(static_cast<int>(size), table);
    table.fileName = "out.dat";
    SaveHallOfFame(table);
    return 0;
}
