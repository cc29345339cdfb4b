/*
 * Any bytes as the daily result file: what loads must parse back equal from its own text.
 */
#include "FuzzFile.h"
#include "game/DailyBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder();
    WriteInput("daily.dat", data, size);
    game::DailyResult result;
    if (game::LoadDailyResult(result, "daily.dat")) {
        game::DailyResult again;
        if (!game::ParseDaily(game::DailyText(result), again) || !(again == result)) {
            __builtin_trap();
        }
        // Then a game on the loaded day is added and saved.
        game::AddDailyGame(result, result.day, 500, 90, true);
        game::SaveDailyResult(result, "out.dat");
    }
    return 0;
}
