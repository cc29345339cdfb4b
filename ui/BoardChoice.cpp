/*
 * Keeps the player's board choice in an atomic and turns it into a deal request before Play. The
 * choice can be a new board, the daily board or a board code. For a code, the typed field is
 * parsed. When the field is empty, the clipboard is used instead. A failure shows the parser's
 * reason in a timed message box, wrapped by Tell. Typing edits the code field and selects the code
 * choice. A click on the shown code copies it to the clipboard.
 */
#include "ui/BoardChoice.h"

#include "display/RecordsPanel.h"
#include "game/BoardCode.h"
#include "game/DailyBoard.h"
#include "game/Globals.h"
#include "platform/Clipboard.h"

#include <atomic>
#include <cctype>
#include <string>

namespace ui {

namespace {

// User-interface thread.
std::atomic<int> chosen{kNewBoard};

// The message box, for a few seconds. Its lines are short enough for the
// box on the smallest screens: the text is broken at blanks.
void Tell(const std::string& text) {
    constexpr std::size_t kLineLimit = 32;
    std::string lines;
    std::size_t lineStart = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(start, end - start);
        // A break comes only after a line already has text, so a longer word stands alone,
        // unsplit. Example: 28 characters on the line plus "code" gives 28 + 1 + 4 = 33 > 32, so
        // "code" starts the next line.
        if (lines.size() > lineStart && lines.size() - lineStart + 1 + word.size() > kLineLimit) {
            lines += '\n';
            lineStart = lines.size();
        } else if (lines.size() > lineStart) {
            lines += ' ';
        }
        lines += word;
        // Skips the blank. After the last word, start passes the end and the loop stops.
        start = end + 1;
    }
    game::messageText.Set(lines);
    game::messageTimed = 1;
    game::messageShown = 1;
    game::redrawRequested = 1;
}

} // namespace

void ChooseBoard(int choice) {
    // Values outside 0 to 2 are ignored, but a redraw is still asked for.
    if (choice >= kNewBoard && choice <= kCodedBoard) {
        chosen = choice;
    }
    game::redrawRequested = 1;
}

int ChosenBoard() {
    return chosen;
}

bool PrepareChosenBoard() {
    // The daily and new choices always succeed; only a code can fail.
    if (chosen == kDailyBoard) {
        game::RequestDailyDeal();
        return true;
    }
    if (chosen != kCodedBoard) {
        return true;
    }
    std::string text = display::TypedBoardCode().Get();
    if (text.empty()) {
        // Copied from somewhere else: the field takes it as typed.
        text = platform::ClipboardText();
        // Clipboard text is shown in the field only when it fits the 23 characters that typing
        // allows. Longer text is still parsed below.
        if (text.size() <= 23) {
            display::TypedBoardCode().Set(text);
        }
    }
    std::string why;
    // On failure, why holds the text that Tell shows, and the options screen stays.
    const std::optional<game::BoardCode> code = game::ParseBoardCode(text, &why);
    if (!code) {
        Tell(why);
        return false;
    }
    game::RequestCodedDeal(*code);
    return true;
}

bool TypeBoardCodeCharacter(std::uint32_t character) {
    if (!game::optionsShown) {
        return false;
    }
    // The test against 0x80 keeps wide characters away from isalnum, whose argument must fit an
    // unsigned char.
    const bool symbol =
        character < 0x80 && (std::isalnum(static_cast<int>(character)) != 0 || character == '-');
    // Backspace on an empty field still counts as handled.
    if (character == 0x08) {
        std::string text = display::TypedBoardCode().Get();
        if (!text.empty()) {
            text.pop_back();
        }
        display::TypedBoardCode().Set(text);
    } else if (symbol) {
        std::string text = display::TypedBoardCode().Get();
        // At 23 characters, further symbols are dropped but still handled, and they still choose
        // the code.
        if (text.size() < 23) {
            text += static_cast<char>(std::toupper(static_cast<int>(character)));
        }
        display::TypedBoardCode().Set(text);
        SelectBoardChoice(kCodedBoard);
    } else {
        return false;
    }
    game::redrawRequested = 1;
    return true;
}

bool CopyBoardCodeAt(int x, int y) {
    const display::Box box = display::BoardCodeTextBox();
    // A box with no width means no code is shown. The right and bottom edges are outside the box.
    if (box.right <= box.left || x < box.left || x >= box.right || y < box.top || y >= box.bottom) {
        return false;
    }
    const std::optional<game::BoardCode> code = game::CurrentBoardCode();
    if (!code) {
        return false;
    }
    const std::string text = game::FormatBoardCode(*code);
    // Both outcomes consume the click and return true.
    if (platform::SetClipboardText(text)) {
        Tell("Board code " + text + " copied.");
    } else {
        Tell("Board code " + text + " (there is no clipboard to copy it to).");
    }
    return true;
}

} // namespace ui
