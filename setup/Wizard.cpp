/*
 * Runs the install wizard as a chain of nested modal pages (welcome, destination, options,
 * progress), each run from the one before with RunChild. Every page reads and fills the same
 * WizardState, which outlives them all as they are locals inside RunWizard. A child's End value
 * steers its parent: 0 keeps the parent open, 1 passes success up, and -1 passes failure or a
 * cancel up. PlanOf turns the state into the InstallPlan that both InstallPackage and
 * RemovePackageFiles use. The progress page starts the install from a timer tick, so the page is
 * on screen before the work begins.
 */
#include "setup/Wizard.h"

#include "setup/Destination.h"
#include "setup/Install.h"
#include "setup/Templates.h"

#include "platform/Files.h"

namespace setup {

using platform::DialogPage;
using platform::MessageButtons;

namespace {
// The program-folder box text is cut to this many characters before it is joined into the
// destination.
constexpr std::size_t kMaxBoxText = 512;
// The id of the progress page's one-shot timer; OnTimer compares against it.
constexpr int kInstallTimer = 2;

// Reads the project's numbered entries with t[n]. It holds a reference, so the ProjectFile must
// outlive it; each page builds one on the stack from the long-lived state.
class Texts {
public:
    explicit Texts(const ProjectFile& project) : project_(project) {}
    const std::string& operator[](int entry) const { return project_.Entry(entry); }
    const std::string& Name() const { return project_.Entry(kProductName); }

private:
    const ProjectFile& project_;
};

// File-naming entries are reduced to their file name part. The icon is kept only when that part is
// a plain name, else it is "". The keywords get a closing ';', so "game;puzzle" becomes
// "game;puzzle;", while an empty value stays empty.
InstallPlan PlanOf(const WizardState& state) {
    InstallPlan plan;
    plan.packageFolder = state.packageFolder;
    plan.destination = state.destination;
    plan.productName = state.project.Entry(kProductName);
    plan.groupName = state.project.Entry(kProgramFolder);
    plan.mainProgram = FileNamePart(state.project.Entry(kMainProgram));
    std::string icon = FileNamePart(state.project.Entry(kIcon));
    plan.iconFile = IsPlainName(icon) ? icon : std::string();
    plan.comment = state.project.Entry(kMenuComment);
    plan.categories = CategoryList(state.project.Entry(kMenuCategories));
    plan.keywords = state.project.Entry(kMenuKeywords);
    if (!plan.keywords.empty() && plan.keywords.back() != ';') {
        plan.keywords += ';';
    }
    plan.programIcon = RelativePlainPath(state.project.Entry(kProgramIcon));
    plan.files = state.manifest.files;
    plan.startMenu = state.startMenu;
    plan.desktop = state.desktop;
    plan.programsFolder = state.programsFolder;
    plan.desktopFolder = state.desktopFolder;
    plan.desktopNamed = state.desktopNamed;
    // Only a base folder that holds this destination goes into its log.
    if (!state.madeBaseFolder.empty() &&
        platform::ParentFolder(state.destination) == state.madeBaseFolder) {
        // For example, with destination "/x/opt/Game" and a made base "/x/opt", the base is
        // recorded; after browsing to another base the parent no longer matches, so nothing is
        // recorded.
        plan.madeBaseFolder = state.madeBaseFolder;
    }
    plan.setupProgram = state.setupProgram;
    return plan;
}

// Adapts the install's progress callbacks to the page's two bars. Pump after each step lets the
// page redraw while InstallPackage runs synchronously on this thread.
class ProgressBars final : public InstallProgress {
public:
    ProgressBars(DialogPage& page, std::string caption)
        : page_(page), caption_(std::move(caption)) {}
    // Each file restarts the file bar with its own number of steps.
    void BeginFile(int steps) override { page_.SetProgressRange(kIdFileProgress, steps); }
    void StepFile() override {
        page_.StepProgress(kIdFileProgress);
        page_.Pump();
    }
    void StepOverall() override {
        page_.StepProgress(kIdOverallProgress);
        page_.Pump();
    }
    void Tell(const std::string& text) override {
        page_.Message(text, caption_, MessageButtons::Ok);
    }

private:
    DialogPage& page_;
    std::string caption_;
};

// A page of the wizard: it reads and fills the wizard's state.
class WizardPage : public platform::PageHandler {
public:
    // The state is shared by reference, so what one page stores is seen by the pages it runs and
    // by RunWizard's caller.
    explicit WizardPage(WizardState& state) : state_(state) {}

protected:
    // The captions of Back, of Next (nextText: the project's text for it)
    // and of Cancel.
    static void SetButtonTexts(DialogPage& page, const Texts& t, int backId, int nextId,
                               int nextText) {
        page.SetText(backId, t[18]);
        page.SetText(nextId, t[nextText]);
        page.SetText(platform::kIdCancel, t[20]);
    }
    // Back ends the page with 0, Cancel cancels it; true when id was one of
    // them.
    bool BackOrCancel(DialogPage& page, int id) {
        if (id == kIdBack) {
            page.End(0);
        } else if (id == platform::kIdCancel) {
            OnCancel(page);
        } else {
            // Other ids are left to the caller; the callers here ignore the result.
            return false;
        }
        return true;
    }

    WizardState& state_;
};

class ProgressPage final : public WizardPage {
public:
    using WizardPage::WizardPage;
    // The overall bar's range is the number of manifest files. A 100 ms timer lets the page appear
    // first; if the timer cannot start, the install runs directly inside OnInit.
    void OnInit(DialogPage& page) override {
        page.SetTitle(state_.project.Entry(kProductName));
        page.SetProgressRange(kIdOverallProgress, static_cast<int>(state_.manifest.files.size()));
        page.AddPicture(10, 10, PackageFile(state_, kProgressPicture));
        if (!page.StartTimer(kInstallTimer, 100)) {
            Install(page);
        }
    }
    void OnTimer(DialogPage& page, int id) override {
        // started_ keeps a tick that arrives before the timer is stopped from starting a second
        // install.
        if (id == kInstallTimer && !started_) {
            page.StopTimer(kInstallTimer);
            Install(page);
        }
    }
    // The page has no working buttons; closing it waits for the install.
    void OnCommand(DialogPage&, int) override {}
    void OnCancel(DialogPage&) override {}

private:
    // On failure the message is shown, installFailed makes setup exit with 1, and the page ends
    // with -1. Success ends it with 1.
    void Install(DialogPage& page) {
        started_ = true;
        ProgressBars bars(page, state_.project.Entry(kProductName));
        std::string failure;
        if (!InstallPackage(PlanOf(state_), bars, &failure)) {
            page.Message(failure, state_.project.Entry(kProductName), MessageButtons::Ok);
            state_.installFailed = true;
            page.End(-1);
            return;
        }
        page.End(1);
    }

    bool started_ = false;
};

class OptionsPage final : public WizardPage {
public:
    using WizardPage::WizardPage;
    // Sentences are built from project texts around the product name. Both boxes start checked,
    // matching WizardState's defaults.
    void OnInit(DialogPage& page) override {
        Texts t(state_.project);
        page.SetTitle(t[35]);
        page.SetText(1022, t[21] + t.Name() + t[22]);
        page.SetText(1023, t[23]);
        page.SetText(kIdStartMenu, t[24] + t.Name() + t[25]);
        page.SetText(kIdDesktop, t[26] + t.Name() + t[27]);
        page.SetText(1024, t[28] + t[29] + t[30] + t.Name() + t[31]);
        SetButtonTexts(page, t, kIdBack, kIdNext, 32);
        page.SetChecked(kIdStartMenu, true);
        page.SetChecked(kIdDesktop, true);
        page.AddPicture(20, 20, PackageFile(state_, kWelcomePicture));
    }
    void OnCommand(DialogPage& page, int id) override {
        // The choices are stored before the progress page reads them through PlanOf. Any result
        // but 1 is passed up as -1, so the parent sees only success or failure.
        if (id == kIdNext) {
            state_.startMenu = page.IsChecked(kIdStartMenu);
            state_.desktop = page.IsChecked(kIdDesktop);
            ProgressPage progress(state_);
            int result = page.RunChild(ProgressTemplate(), progress);
            page.End(result == 1 ? 1 : -1);
        } else {
            BackOrCancel(page, id);
        }
    }
    // Cancel removes the package files described by PlanOf, then reports -1.
    void OnCancel(DialogPage& page) override {
        RemovePackageFiles(PlanOf(state_));
        page.End(-1);
    }
};

class DestinationPage final : public WizardPage {
public:
    using WizardPage::WizardPage;
    void OnInit(DialogPage& page) override {
        Texts t(state_.project);
        page.SetTitle(t[34]);
        page.SetText(1017, t[5] + t.Name());
        page.SetText(1018, t[6] + t.Name() + t[7] + t[8] + t[9]);
        page.SetText(1019, t[10] + t.Name() + t[11] + t[12] + t[13]);
        page.SetText(1020, t[14]);
        page.SetText(1021, t[15]);
        // The box starts with the project's program folder name, but the destination is always
        // recomputed from the current base folder.
        page.SetText(kIdProgramFolder, t[kProgramFolder]);
        // Where the files will go, not the project file's sample text: the
        // base folder differs for root and with a registered one.
        state_.programFolderName = t[kProgramFolder];
        state_.destination = JoinDestination(state_.baseFolder, state_.programFolderName);
        page.SetText(kIdDestination, state_.destination);
        page.SetText(kIdBrowse, t[8] + "...");
        SetButtonTexts(page, t, kIdBack, kIdNext, 19);
        page.AddPicture(20, 20, PackageFile(state_, kWelcomePicture));
    }
    void OnEditChanged(DialogPage& page, int id) override {
        // Every edit of the name box updates the destination shown beneath it.
        if (id == kIdProgramFolder) {
            Recompute(page);
        }
    }
    void OnCommand(DialogPage& page, int id) override {
        if (id == kIdBrowse) {
            // A dismissed chooser returns nothing, leaving the base folder as it was.
            if (auto folder = page.ChooseFolder("Select a Starting Directory", state_.baseFolder)) {
                state_.baseFolder = *folder;
                // A chosen folder is used as it is: only the default one is
                // made on first use.
                state_.createBase = false;
                Recompute(page);
            }
        } else if (id == kIdNext) {
            Next(page);
        } else {
            BackOrCancel(page, id);
        }
    }

private:
    void Recompute(DialogPage& page) {
        // Both the name and the destination are kept in the state, so Next and PlanOf see the
        // latest edit.
        state_.programFolderName = page.Text(kIdProgramFolder).substr(0, kMaxBoxText);
        state_.destination = JoinDestination(state_.baseFolder, state_.programFolderName);
        page.SetText(kIdDestination, state_.destination);
    }

    // The steps run in order: the default base folder is made and recorded if it is missing; then
    // the base is checked, the name is validated, and the destination folder is made. A failed
    // check shows a message and returns, keeping the page open. Only after all of them does the
    // options page run.
    void Next(DialogPage& page) {
        state_.programFolderName = page.Text(kIdProgramFolder).substr(0, kMaxBoxText);
        // The box may still show the project file's sample text: what is
        // installed to is always the base folder and the cleaned name.
        state_.destination = JoinDestination(state_.baseFolder, state_.programFolderName);
        if (state_.createBase && platform::KindOf(state_.baseFolder, platform::LinkRule::Refuse) ==
                                     platform::FileKind::Missing) {
            platform::MakeFolders(state_.baseFolder);
            state_.madeBaseFolder = state_.baseFolder; // its log asks uninstall to remove it
        }
        if (state_.baseFolder.empty() ||
            platform::KindOf(state_.baseFolder) != platform::FileKind::Folder) {
            page.Message("Directory doesn't exist!", state_.baseFolder, MessageButtons::Ok);
            return;
        }
        if (!IsUsableDestination(state_.destination)) {
            page.Message("This name cannot be used for the program folder: choose another one.",
                         state_.baseFolder, MessageButtons::Ok);
            return;
        }
        page.SetText(kIdDestination, state_.destination);
        if (!platform::MakeFolder(state_.destination)) {
            page.Message("The folder " + state_.destination + " cannot be made.", state_.baseFolder,
                         MessageButtons::Ok);
            return;
        }
        OptionsPage options(state_);
        // 0 (Back on the options page) keeps this page open; any other result ends it with 1.
        if (page.RunChild(OptionsTemplate(), options) != 0) {
            page.End(1);
        }
    }
};

class AboutPage final : public platform::PageHandler {
public:
    // An empty icon path means no icon is set.
    explicit AboutPage(std::string icon) : icon_(std::move(icon)) {}
    void OnInit(DialogPage& page) override {
        if (!icon_.empty()) {
            page.SetIcon(icon_); // shown in the template's icon control too
        }
    }

private:
    std::string icon_;
};

class WelcomePage final : public WizardPage {
public:
    using WizardPage::WizardPage;
    // The destination is computed here as well, so PlanOf has one even before the destination page
    // runs. The suffix is added, with a space, only when the project has that entry.
    void OnInit(DialogPage& page) override {
        page.AddSystemMenuItem("&About Dravolin...", kAboutCommand);
        std::string icon = PackageFile(state_, kIcon);
        if (!icon.empty()) {
            page.SetIcon(icon);
        }
        Texts t(state_.project);
        std::string suffix = state_.project.Has(kHeadlineSuffix) ? " " + t[kHeadlineSuffix] : "";
        page.SetText(1014, t[1] + t.Name() + suffix + t[2]);
        page.SetText(1015, t[3]);
        page.SetText(1016, t[4]);
        SetButtonTexts(page, t, kIdWelcomeBack, kIdWelcomeNext, 19);
        page.SetTitle(t[33] + t.Name());
        state_.programFolderName = t[kProgramFolder];
        state_.destination = JoinDestination(state_.baseFolder, state_.programFolderName);
        page.AddPicture(140, 25, icon);
        page.AddPicture(20, 20, PackageFile(state_, kWelcomePicture));
    }
    void OnSystemCommand(DialogPage& page, int command) override {
        // Only system commands in 16..31 open the About box; this page ignores the rest.
        if (command >= 16 && command <= 31) {
            AboutPage about(PackageFile(state_, kIcon));
            page.RunChild(AboutTemplate(), about);
        }
    }
    void OnCommand(DialogPage& page, int id) override {
        if (id == kIdWelcomeNext) {
            DestinationPage destination(state_);
            int result = page.RunChild(DestinationTemplate(), destination);
            // 0 means Back on the destination page, so the welcome page stays. A -1 first removes
            // the package files; any other result closes the welcome page with it.
            if (result == 0) {
                return;
            }
            if (result == -1) {
                RemovePackageFiles(PlanOf(state_));
            }
            page.End(result);
        } else if (id == platform::kIdCancel) {
            // RunWizard ignores the welcome page's result; callers read installFailed instead.
            page.End(platform::kIdCancel);
        }
    }
};
} // namespace

// The entry is reduced to its file name part. Only a plain name is joined to the package folder;
// otherwise "" is returned, and callers then skip SetIcon or get an empty picture path.
std::string PackageFile(const WizardState& state, int entry) {
    std::string name = FileNamePart(state.project.Entry(entry));
    return IsPlainName(name) ? state.packageFolder + "/" + name : std::string();
}

// The whole chain of pages runs nested inside this one call.
void RunWizard(platform::DialogBackend& dialogs, WizardState& state) {
    WelcomePage welcome(state);
    dialogs.RunPage(WelcomeTemplate(), welcome, nullptr);
}

} // namespace setup
