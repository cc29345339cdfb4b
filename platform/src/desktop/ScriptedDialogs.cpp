/*
 * Runs the installer's dialog pages from a text script instead of a screen. Each non-empty line
 * not starting with # is one command, and a single cursor over those lines is shared by every
 * page, nested child page, message box and folder chooser. RunPage builds a ScriptedPage holding
 * each control's text, check and progress in maps, calls OnInit, then per turn fires the running
 * timers and applies the next command until the handler ends the page. Pages and answers are
 * printed so a run can be followed.
 */
#include "HeadlessLine.h"
#include "platform/DialogPages.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace platform {

namespace {
// One control's live state, keyed by id; a progress bar starts at 0 of 100.
struct ControlState {
    ControlTemplate control;
    bool checked = false;
    int progress = 0;
    int progressMaximum = 100;
};

class ScriptedDialogs;

class ScriptedPage final : public DialogPage {
public:
    ScriptedPage(ScriptedDialogs& backend, const DialogTemplate& dialog)
        : backend_(backend), id_(dialog.id), title_(dialog.title) {
        for (const ControlTemplate& control : dialog.controls) {
            // Controls sharing an id collapse into one entry, the later template winning.
            controls_[control.id].control = control;
        }
    }

    void SetTitle(const std::string& title) override { title_ = title; }
    // operator[] creates a blank entry for an unknown id, which Show then lists.
    void SetText(int id, const std::string& text) override { controls_[id].control.text = text; }
    std::string Text(int id) const override {
        // find rather than operator[], so reading never adds an entry; an unknown id reads as
        // empty.
        auto it = controls_.find(id);
        return it == controls_.end() ? std::string() : it->second.control.text;
    }
    void SetChecked(int id, bool checked) override { controls_[id].checked = checked; }
    bool IsChecked(int id) const override {
        auto it = controls_.find(id);
        return it != controls_.end() && it->second.checked;
    }
    void SetProgressRange(int id, int maximum) override {
        controls_[id].progressMaximum = maximum;
        controls_[id].progress = 0;
    }
    void StepProgress(int id) override {
        ControlState& state = controls_[id];
        // Like a progress bar's step: past the end it wraps to the start.
        state.progress = state.progress + 1 > state.progressMaximum ? 0 : state.progress + 1;
    }
    bool AddPicture(int x, int y, const std::string& file) override {
        // Only checks that the file opens for reading; the picture itself is never loaded, just
        // its position recorded for Show.
        std::FILE* f = std::fopen(file.c_str(), "rb");
        if (f != nullptr) {
            std::fclose(f);
            pictures_.append(" ").append(std::to_string(x)).append(",").append(std::to_string(y));
        }
        return f != nullptr;
    }
    void SetIcon(const std::string&) override {}
    void AddSystemMenuItem(const std::string&, int) override {}
    bool StartTimer(int id, int) override {
        // The interval is ignored: every running timer fires once per turn, before each script
        // command.
        timers_[id] = true;
        return true;
    }
    void StopTimer(int id) override { timers_.erase(id); }
    void Pump() override {}
    void End(int result) override {
        // Only marks the page; RunPage's loop notices it after the current callback returns.
        ended_ = true;
        result_ = result;
    }
    int RunChild(const DialogTemplate& dialog, PageHandler& handler) override;
    MessageAnswer Message(const std::string& text, const std::string& caption,
                          MessageButtons buttons) override;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startFolder) override;

    bool Ended() const { return ended_; }
    int Result() const { return result_; }
    std::vector<int> Timers() const {
        // A copy, in ascending id order, so a timer callback may start or stop timers without
        // disturbing the loop over them.
        std::vector<int> ids;
        for (const auto& [id, on] : timers_) {
            ids.push_back(id);
        }
        return ids;
    }
    const ControlState* Find(int id) const {
        auto it = controls_.find(id);
        return it == controls_.end() ? nullptr : &it->second;
    }
    // Prints the page id and title, any picture positions, then each control in id order with a
    // check mark or progress count before its text.
    void Show() const {
        std::ostringstream out;
        out << "page " << id_ << ": " << title_ << "\n";
        if (!pictures_.empty()) {
            out << "  pictures:" << pictures_ << "\n";
        }
        for (const auto& [id, state] : controls_) {
            out << "  " << id << ": ";
            if (state.control.kind == ControlKind::CheckBox) {
                out << (state.checked ? "[x] " : "[ ] ");
            }
            if (state.control.kind == ControlKind::ProgressBar) {
                out << "progress " << state.progress << "/" << state.progressMaximum;
            }
            out << state.control.text << "\n";
        }
        std::fputs(out.str().c_str(), stdout);
        std::fflush(stdout);
    }

private:
    ScriptedDialogs& backend_;
    int id_;
    std::string title_;
    std::map<int, ControlState> controls_;
    std::map<int, bool> timers_;
    std::string pictures_;
    bool ended_ = false;
    int result_ = 0;
};

class ScriptedDialogs final : public DialogBackend {
public:
    explicit ScriptedDialogs(const std::string& script) {
        std::istringstream in(script);
        std::string line;
        while (std::getline(in, line)) {
            // Trailing CR is dropped so scripts saved with CRLF line ends read the same.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!line.empty() && line.front() != '#') {
                lines_.push_back(line);
            }
        }
    }

    bool CanShowPages() const override { return true; }

    int RunPage(const DialogTemplate& dialog, PageHandler& handler, DialogPage*) override {
        ScriptedPage page(*this, dialog);
        handler.OnInit(page);
        // Ended is checked between timers, so a timer that ends the page stops the rest and no
        // command is consumed for it.
        while (!page.Ended()) {
            for (int timer : page.Timers()) {
                if (!page.Ended()) {
                    handler.OnTimer(page, timer);
                }
            }
            if (page.Ended()) {
                break;
            }
            // Out of commands the page is given up as cancelled, without calling OnCancel.
            if (next_ >= lines_.size()) {
                return kIdCancel;
            }
            Apply(lines_[next_++], page, handler);
        }
        return page.Result();
    }

    MessageAnswer Message(const std::string& text, const std::string& caption,
                          MessageButtons buttons, DialogPage*) override {
        WriteMessageBoxLine(caption, text);
        MessageAnswer answer =
            buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
        // Consumes the next command only when it is "answer"; "answer no" gives No, an unknown
        // word gives Ok, and any other command is left for later.
        std::string word;
        if (NextIs("answer", &word)) {
            if (word == "no") {
                answer = MessageAnswer::No;
            } else if (word == "cancel") {
                answer = MessageAnswer::Cancel;
            } else if (word == "yes") {
                answer = MessageAnswer::Yes;
            } else {
                answer = MessageAnswer::Ok;
            }
        }
        return answer;
    }

    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startFolder, DialogPage*) override {
        // Where a player would see the chooser open.
        std::printf("folder chooser: %s: %s\n", title.c_str(), startFolder.c_str());
        std::fflush(stdout);
        std::string folder;
        // "choose /some/path" returns that path; a following "cancel" is consumed; with neither,
        // nothing is consumed and the result is no folder.
        if (NextIs("choose", &folder)) {
            return folder;
        }
        NextIs("cancel", &folder);
        return std::nullopt;
    }

private:
    // Takes the next command when it is the given verb; its argument in *rest.
    bool NextIs(const std::string& verb, std::string* rest) {
        if (next_ >= lines_.size()) {
            return false;
        }
        const std::string& line = lines_[next_];
        // The verb must be the whole first word: "chooser x" does not match "choose". "choose /a"
        // gives "/a", a bare "choose" gives an empty argument.
        if (line.compare(0, verb.size(), verb) != 0 ||
            (line.size() > verb.size() && line[verb.size()] != ' ')) {
            return false;
        }
        *rest = line.size() > verb.size() ? line.substr(verb.size() + 1) : std::string();
        ++next_;
        return true;
    }

    static void Complain(const std::string& line, const char* why) {
        // The command has already been consumed, so a rejected line is skipped and the page runs
        // on.
        std::fprintf(stderr, "setup script: %s: %s\n", why, line.c_str());
    }

    void Apply(const std::string& line, ScriptedPage& page, PageHandler& handler) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        // A verb whose id fails to parse falls through to the complaint, like an unknown verb.
        int id = 0;
        if (verb == "show") {
            page.Show();
        } else if (verb == "close") {
            // The same route as the window's close box: the handler's OnCancel decides.
            handler.OnCancel(page);
        } else if (verb == "press" && (words >> id)) {
            const ControlState* state = page.Find(id);
            // A button the page hid or disabled cannot be pressed, as on screen.
            if (state == nullptr || state->control.hidden || state->control.disabled) {
                Complain(line, "no such button, or it is hidden or disabled");
                return;
            }
            handler.OnCommand(page, id);
        } else if (verb == "type" && (words >> id)) {
            std::string text;
            std::getline(words, text);
            // getline keeps the space after the id; dropping just one keeps the rest, so "type 7
            // hello world" sets "hello world".
            if (!text.empty() && text.front() == ' ') {
                text.erase(0, 1);
            }
            const ControlState* state = page.Find(id);
            if (state == nullptr || state->control.kind != ControlKind::Edit) {
                Complain(line, "no such edit box");
                return;
            }
            page.SetText(id, text);
            handler.OnEditChanged(page, id);
        } else if (verb == "check" && (words >> id)) {
            int value = 0;
            // A missing value leaves the box unchecked; unlike typing, no handler hears of the
            // change and the id is not checked.
            words >> value;
            page.SetChecked(id, value != 0);
        } else if (verb == "syscommand" && (words >> id)) {
            handler.OnSystemCommand(page, id);
        } else {
            Complain(line, "not understood here");
        }
    }

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

int ScriptedPage::RunChild(const DialogTemplate& dialog, PageHandler& handler) {
    // The child runs on this same backend, so it takes its commands from the shared script cursor
    // and returns control to the parent page when it ends.
    return backend_.RunPage(dialog, handler, this);
}

MessageAnswer ScriptedPage::Message(const std::string& text, const std::string& caption,
                                    MessageButtons buttons) {
    return backend_.Message(text, caption, buttons, this);
}

std::optional<std::string> ScriptedPage::ChooseFolder(const std::string& title,
                                                      const std::string& startFolder) {
    return backend_.ChooseFolder(title, startFolder, this);
}
} // namespace

std::unique_ptr<DialogBackend> MakeScriptedDialogs(const std::string& script) {
    return std::make_unique<ScriptedDialogs>(script);
}

} // namespace platform
