#pragma once
// Modal dialog pages built from dialog templates, for setup and uninstall.
//
// Two backends share the handlers, chosen once at start-up like a driver
// table: GTK when a display can be opened, and a scripted one when the
// environment variable SETUP_SCRIPT names a script file (tests). The script
// presses buttons, types into edit boxes, ticks check boxes, answers the
// folder chooser and message boxes through the same handlers a person
// reaches through GTK; one command a line:
//   press ID            a button (BN_CLICKED)
//   type ID TEXT        replaces an edit box's text (EN_CHANGE)
//   check ID 0|1        sets a check box
//   choose FOLDER       answers the next folder chooser; "cancel" cancels it
//   answer ok|cancel|yes|no   answers the next message box
//   syscommand N        a system-menu command (16: the About box)
//   close               the page's close box
//   show                prints the page's title and control texts to stdout
// Timers fire whenever the script waits for its next command. When the
// script ends, every open page closes with result 2 and no handler runs.
// Message boxes without a display and without a script write one line
// "message box: <caption>: <text>" to standard error and take their first
// button; with a script they write the same line and take the script's
// answer when its next command is one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ControlKind {
    Button,
    DefaultButton,
    Edit,
    ReadOnlyEdit,
    Static,
    CheckBox,
    GroupBox,
    EtchedLine,
    ProgressBar,
    Icon,
};

// Positions and sizes in dialog units, as a dialog template gives them.
struct ControlTemplate {
    int id = 0;
    ControlKind kind = ControlKind::Static;
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool hidden = false;
    bool disabled = false;
};

struct DialogTemplate {
    int id = 0;
    std::string title;
    int width = 0;
    int height = 0;
    std::vector<ControlTemplate> controls;
};

// Standard results and control ids.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class DialogPage;

// What a page does; each function runs on the user-interface thread.
class PageHandler {
public:
    virtual ~PageHandler() = default;
    virtual void OnInit(DialogPage& page);
    // A button: by default OK (1) ends the page with 1 and Cancel (2) runs
    // OnCancel.
    virtual void OnCommand(DialogPage& page, int id);
    virtual void OnEditChanged(DialogPage& page, int id);
    virtual void OnTimer(DialogPage& page, int id);
    virtual void OnSystemCommand(DialogPage& page, int command);
    // The Cancel button and the close box: ends the page with 2.
    virtual void OnCancel(DialogPage& page);
};

// One open page, as its handler sees it.
class DialogPage {
public:
    virtual ~DialogPage() = default;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual std::string Text(int id) const = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    virtual bool IsChecked(int id) const = 0;
    virtual void SetProgressRange(int id, int maximum) = 0;
    virtual void StepProgress(int id) = 0;
    // A picture file (BMP, ICO, PNG, ...) painted with its top left corner at
    // (x, y) pixels; false when it cannot be read (nothing is drawn).
    virtual bool AddPicture(int x, int y, const std::string& file) = 0;
    virtual void SetIcon(const std::string& file) = 0;
    // Adds an item to the page's system menu; choosing it sends command.
    virtual void AddSystemMenuItem(const std::string& text, int command) = 0;
    virtual bool StartTimer(int id, int milliseconds) = 0;
    virtual void StopTimer(int id) = 0;
    // Lets the page show changes while a long handler runs.
    virtual void Pump() = 0;
    virtual void End(int result) = 0;

    // Modal children of this page.
    virtual int RunChild(const DialogTemplate& dialog, PageHandler& handler) = 0;
    virtual MessageAnswer Message(const std::string& text, const std::string& caption,
                                  MessageButtons buttons) = 0;
    // A folder chooser that opens on startFolder (or the nearest folder
    // above it that exists).
    virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                    const std::string& startFolder) = 0;
};

// The backend that runs pages.
class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // Whether pages can be shown at all (false: headless without a script).
    virtual bool CanShowPages() const = 0;
    virtual int RunPage(const DialogTemplate& dialog, PageHandler& handler, DialogPage* owner) = 0;
    virtual MessageAnswer Message(const std::string& text, const std::string& caption,
                                  MessageButtons buttons, DialogPage* owner) = 0;
    virtual std::optional<std::string>
    ChooseFolder(const std::string& title, const std::string& startFolder, DialogPage* owner) = 0;
};

// The process's backend, chosen on the first call.
DialogBackend& Dialogs();

// For tests: the scripted backend reading the given script text, and the
// headless one.
std::unique_ptr<DialogBackend> MakeScriptedDialogs(const std::string& script);
std::unique_ptr<DialogBackend> MakeHeadlessDialogs();
std::unique_ptr<DialogBackend> MakeGtkDialogs();

} // namespace platform
