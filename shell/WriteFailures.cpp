// Telling the player about a file of theirs the game could not write.
#include "shell/Application.h"

#include "game/WriteFailure.h"

#include "platform/MessageBox.h"
#include "platform/Window.h"

#include <mutex>
#include <string>

namespace shell {

namespace {

// While the game closes, its writes (the settings, the halls of fame) add up
// to one box at the end instead of a box each.
std::mutex heldLock;
bool holding = false;
std::string held;

void ShowWriteFailure(const std::string& text) {
    platform::MessageBox(platform::GetMainWindow(), text, "Error");
}

void ReportToPlayer(const std::string& what, const std::string& path, const std::string& reason) {
    const std::string text = what + "\n" + path + ":\n" + reason + ".";
    {
        std::lock_guard lock(heldLock);
        if (holding) {
            // The same file failing twice (the settings are written again as
            // the window goes) is said once.
            if (held.find(text) == std::string::npos) {
                held += held.empty() ? text : "\n\n" + text;
            }
            return;
        }
    }
    ShowWriteFailure(text);
}

} // namespace

void InstallWriteFailureReports() {
    game::SetWriteFailureSink(ReportToPlayer);
}

void HoldWriteFailures() {
    std::lock_guard lock(heldLock);
    holding = true;
}

void ShowHeldWriteFailures() {
    std::string text;
    {
        std::lock_guard lock(heldLock);
        holding = false;
        text.swap(held);
    }
    if (!text.empty()) {
        ShowWriteFailure(text);
    }
}

} // namespace shell
