/*
 * A dialog backend for runs with no display: it shows no pages, logs each message box as a single
 * line on standard error and gives every question its affirmative answer. Folder choosing always
 * yields nothing, and RunPage returns -1 at once.
 */
#include "HeadlessLine.h"
#include "platform/DialogPages.h"

#include <cstdio>

namespace platform {

void WriteMessageBoxLine(const std::string& caption, const std::string& text) {
    std::string line = "message box: " + caption + ": ";
    for (char c : text) {
        // Only line feeds are escaped, so text "a", LF, "b" prints as a\nb and each box stays on
        // one log line.
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    line += "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

namespace {
class HeadlessDialogs final : public DialogBackend {
public:
    bool CanShowPages() const override { return false; }
    int RunPage(const DialogTemplate&, PageHandler&, DialogPage*) override { return -1; }
    MessageAnswer Message(const std::string& text, const std::string& caption,
                          MessageButtons buttons, DialogPage*) override {
        WriteMessageBoxLine(caption, text);
        // YesNo gets Yes; every other button set gets Ok.
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&,
                                            DialogPage*) override {
        return std::nullopt;
    }
};
} // namespace

std::unique_ptr<DialogBackend> MakeHeadlessDialogs() {
    return std::make_unique<HeadlessDialogs>();
}

} // namespace platform
