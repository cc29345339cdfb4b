#include "FuzzFile.h"
#include "game/ScoreCodes.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder();
    // The input is also read as a board code, as --board and the options
    // screen take one.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto code = game::ParseBoardCode(text, &why)) {
        if (game::ParseBoardCode(game::FormatBoardCode(*code)) != code) {
            __builtin_trap();
        }
    } else if (why.empty()) {
        __builtin_trap(); // a refused code always says why
    }
    WriteInput("scorecodes.dat", data, size);
    std::vector<game::ScoreCode> codes;
    if (game::LoadScoreCodes(codes, "scorecodes.dat")) {
        std::vector<game::ScoreCode> again;
        if (!game::ParseScoreCodes(game::ScoreCodesText(codes), again) || again != codes) {
            __builtin_trap();
        }
        game::SaveScoreCodes(codes, "out.dat");
    }
    return 0;
}
