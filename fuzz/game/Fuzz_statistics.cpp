/*
 * Any bytes as the statistics file: what loads must parse back from its text with equal records,
 * then is updated and saved.
 */
#include "FuzzFile.h"
#include "game/Statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder();
    WriteInput("statistics.dat", data, size);
    game::Statistics statistics;
    if (game::LoadStatistics(statistics, "statistics.dat")) {
        // What was read counts on and writes back as it was read.
        const std::string text = statistics.Text();
        game::Statistics again;
        if (!again.Parse(text) || again.Records() != statistics.Records()) {
            __builtin_trap();
        }
        // Each record's key takes one more game, so updating runs on every key the fuzzed file
        // held.
        for (const game::StatisticsRecord& r : statistics.Records()) {
            statistics.Record(r.key, 1000, 60, true);
        }
        game::SaveStatistics(statistics, "out.dat");
    }
    return 0;
}
