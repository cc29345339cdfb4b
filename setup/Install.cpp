#include "setup/Install.h"

#include "platform/DesktopEntry.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "setup/Manifest.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>

namespace setup {

namespace {
bool IsRealFolder(const std::string& path) {
    return platform::KindOf(path, platform::LinkRule::Refuse) == platform::FileKind::Folder;
}

bool IsPlainFile(const std::string& path) {
    return platform::KindOf(path, platform::LinkRule::Refuse) == platform::FileKind::Regular;
}

std::string Reason() {
    return std::strerror(errno);
}

// Makes the folders of a manifest path inside root. A part that exists as
// anything but a real folder (a symbolic link above all) stops it; *reason
// then says which and why.
bool MakeFoldersFor(const std::string& root, const std::string& relative, std::string* reason) {
    std::string path = root;
    std::size_t start = 0;
    for (std::size_t slash; (slash = relative.find('/', start)) != std::string::npos;) {
        path.append("/").append(relative, start, slash - start);
        if (!platform::MakeFolder(path)) {
            *reason = path + ": " + Reason();
            return false;
        }
        if (!IsRealFolder(path)) {
            *reason =
                path + " is in the way: it is " +
                (platform::KindOf(path, platform::LinkRule::Refuse) == platform::FileKind::Link
                     ? "a symbolic link"
                     : "a file") +
                ", not a folder.";
            return false;
        }
        start = slash + 1;
    }
    return true;
}

// Removes the folders that manifest paths named, deepest first, when empty.
void RemoveEmptyFolders(const std::string& root, const std::vector<std::string>& files) {
    std::set<std::string, std::greater<>> folders;
    for (const std::string& file : files) {
        for (std::size_t slash = file.find('/'); slash != std::string::npos;
             slash = file.find('/', slash + 1)) {
            folders.insert(file.substr(0, slash));
        }
    }
    for (const std::string& folder : folders) {
        platform::RemoveFolder(root + "/" + folder);
    }
}

void DeleteFromPackage(const std::string& packageFolder, const std::string& relative) {
    std::string path = packageFolder + "/" + relative;
    if (IsPlainFile(path)) {
        platform::RemoveFile(path);
    }
}

void FinishPackageFolder(const std::string& packageFolder, const std::vector<std::string>& files) {
    RemoveEmptyFolders(packageFolder, files);
    DeleteFromPackage(packageFolder, kManifestName);
    DeleteFromPackage(packageFolder, kInstalledMark);
}

// Copies a stopped setup left beside their places in the destination.
void SweepCopies(const InstallPlan& plan) {
    for (const std::string& file : plan.files) {
        std::string copy = plan.destination + "/" + file + kCopySuffix;
        if (IsPlainFile(copy)) {
            platform::RemoveFile(copy);
        }
    }
}

// The temporary files a setup killed while writing the installed mark left.
void SweepMarkCopies(const std::string& packageFolder) {
    for (const std::string& path : platform::FolderEntries(packageFolder)) {
        if (platform::NameBeforeTemporarySuffix(platform::FileNameOf(path)) == kInstalledMark &&
            IsPlainFile(path)) {
            platform::RemoveFile(path);
        }
    }
}

// What setup changed outside the destination on the way, so that a failure
// can put it back.
struct Undo {
    std::vector<std::string> files;   // copies and new shortcuts
    std::vector<std::string> folders; // folders it made, removed when empty
    std::string registryKey;
    std::optional<platform::RegistryValues> registryBefore; // set once written

    void Run(const InstallPlan& plan) {
        for (const std::string& file : files) {
            platform::RemoveFile(file);
        }
        for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
            platform::RemoveFolder(*folder);
        }
        RemoveEmptyFolders(plan.destination, plan.files);
        if (registryBefore) {
            if (registryBefore->empty()) {
                platform::RegistryDeleteKey(registryKey);
            } else {
                platform::RegistryWrite(registryKey, *registryBefore);
            }
        }
    }
};

// Makes a shortcut unless something other than a file is in its place; an
// earlier installation's shortcut is replaced. True when it was made.
bool MakeShortcut(const std::string& target, const std::string& workingFolder,
                  const std::string& linkFile, const std::string& name, const ShortcutLook& look,
                  Undo& undo) {
    const platform::FileKind before = platform::KindOf(linkFile, platform::LinkRule::Refuse);
    if (before == platform::FileKind::Folder || before == platform::FileKind::Other) {
        return false;
    }
    if (!CreateShortcut(target, workingFolder, linkFile, name, look)) {
        return false;
    }
    if (before == platform::FileKind::Missing) {
        undo.files.push_back(linkFile);
    }
    return true;
}

// Makes a folder when missing (remembered for undoing); true when a folder
// (or a link to one: the user's own arrangement) is there afterwards.
bool EnsureFolder(const std::string& folder, Undo& undo) {
    if (platform::KindOf(folder, platform::LinkRule::Refuse) == platform::FileKind::Missing) {
        std::vector<std::string> made;
        for (std::string at = folder;
             !at.empty() && at != "/" &&
             platform::KindOf(at, platform::LinkRule::Refuse) == platform::FileKind::Missing;
             at = platform::ParentFolder(at)) {
            made.insert(made.begin(), at);
        }
        platform::MakeFolders(folder);
        for (const std::string& at : made) {
            if (IsRealFolder(at)) {
                undo.folders.push_back(at);
            }
        }
    }
    return platform::KindOf(folder) == platform::FileKind::Folder;
}

platform::RegistryValues RegistryValuesOf(const std::string& key) {
    platform::RegistryValues values;
    for (const char* name : {"", "DisplayName", "UninstallString"}) {
        if (auto value = platform::RegistryRead(key, name)) {
            values.emplace_back(name, *value);
        }
    }
    return values;
}

std::string PutBack() {
    return "\nSetup has put back what it had copied; the package is as it was.";
}
} // namespace

ShortcutFiles ShortcutFilesOf(const std::string& programsFolder, const std::string& desktopFolder,
                              const std::string& groupName, const std::string& productName) {
    ShortcutFiles files;
    files.group = programsFolder + "/" + groupName;
    files.programLink = files.group + "/" + productName + kShortcutExtension;
    files.uninstallLink = files.group + "/Uninstall" + kShortcutExtension;
    files.groupLine = files.group + "/" + productName;
    if (!desktopFolder.empty()) {
        files.desktopLink = desktopFolder + "/" + productName + kShortcutExtension;
    }
    return files;
}

bool CreateShortcut(const std::string& target, const std::string& workingFolder,
                    const std::string& linkFile, const std::string& name,
                    const ShortcutLook& look) {
    platform::DesktopEntry entry;
    entry.name = name;
    // A comment that only repeats the name says nothing.
    entry.comment = look.comment == name ? std::string() : look.comment;
    entry.target = target;
    entry.workingFolder = workingFolder;
    entry.icon = look.icon;
    entry.categories = look.categories;
    entry.keywords = look.keywords;
    return platform::WriteDesktopEntry(linkFile, entry);
}

bool InstallPackage(const InstallPlan& plan, InstallProgress& progress, std::string* failure) {
    platform::MakeFolders(plan.destination);
    if (platform::KindOf(plan.destination) != platform::FileKind::Folder) {
        *failure = "The destination folder " + plan.destination + " cannot be made.";
        return false;
    }
    SweepCopies(plan);
    Undo undo;

    // 1. Every file copied beside its place; nothing is replaced yet.
    for (const std::string& file : plan.files) {
        progress.BeginFile(3);
        progress.StepFile();
        const std::string target = plan.destination + "/" + file;
        const std::string copy = target + kCopySuffix;
        std::string reason;
        if (MakeFoldersFor(plan.destination, file, &reason)) {
            if (IsRealFolder(target)) {
                reason = target + " is in the way: it is a folder.";
            } else if (!platform::CopyFileTo(plan.packageFolder + "/" + file, copy)) {
                reason = target + ": " + Reason();
            } else {
                undo.files.push_back(copy);
            }
        }
        if (!reason.empty()) {
            undo.Run(plan);
            *failure = "Setup could not copy " + file + " into " + plan.destination + ":\n" +
                       reason + PutBack();
            return false;
        }
        progress.StepFile();
        progress.StepFile();
        progress.StepOverall();
    }

    // 2. The shortcuts; only those made are logged, and one that cannot be
    // made does not stop the installation.
    const std::string& name = plan.productName;
    const ShortcutFiles links =
        ShortcutFilesOf(plan.programsFolder, plan.desktopFolder, plan.groupName, name);
    // An icon is one of the package's files; the copies are not in place
    // yet, but will be before anyone opens the menu.
    auto installedIcon = [&plan](const std::string& relative) {
        const bool ours = !relative.empty() && std::find(plan.files.begin(), plan.files.end(),
                                                         relative) != plan.files.end();
        return ours ? plan.destination + "/" + relative : std::string();
    };
    // The installer's icon marks the uninstall entry, and the program's when
    // it has none of its own.
    const std::string setupIcon = installedIcon(plan.iconFile);
    const std::string programIcon = installedIcon(plan.programIcon);
    const ShortcutLook programLook{plan.comment, programIcon.empty() ? setupIcon : programIcon,
                                   plan.categories, plan.keywords};
    // Found among the system's tools and by searching, not in the menu of
    // the program it removes.
    const ShortcutLook uninstallLook{"Remove " + name + " from this computer", setupIcon, "System;",
                                     "uninstall;remove;"};
    const std::string program = plan.destination + "/" + plan.mainProgram;
    const std::string uninstaller = plan.destination + "/" + kUninstallProgram;
    std::vector<std::string> madeLinks;
    if (plan.startMenu) {
        bool made = EnsureFolder(plan.programsFolder, undo) && EnsureFolder(links.group, undo) &&
                    IsRealFolder(links.group);
        made = made &&
               MakeShortcut(program, plan.destination, links.programLink, name, programLook, undo);
        if (made) {
            madeLinks.push_back(links.programLink);
        }
        if (made && MakeShortcut(uninstaller, plan.destination, links.uninstallLink,
                                 "Uninstall " + name, uninstallLook, undo)) {
            madeLinks.push_back(links.uninstallLink);
        }
        if (made) {
            madeLinks.push_back(links.groupLine);
        } else {
            progress.Tell("The applications menu entry for " + name + " could not be made in " +
                          links.group + ".");
        }
    }
    if (plan.desktop) {
        // ~/Desktop by default is made only by the desktop itself; a folder
        // the user's settings name is made for them.
        const bool there = !plan.desktopFolder.empty() &&
                           (plan.desktopNamed ? EnsureFolder(plan.desktopFolder, undo)
                                              : platform::KindOf(plan.desktopFolder) ==
                                                    platform::FileKind::Folder);
        const bool made = there && MakeShortcut(program, plan.destination, links.desktopLink, name,
                                                programLook, undo);
        if (made) {
            madeLinks.push_back(links.desktopLink);
        } else if (!there) {
            progress.Tell("You have no desktop folder, so no desktop shortcut was made for " +
                          name + ".");
        } else {
            progress.Tell("The desktop shortcut for " + name + " could not be made in " +
                          plan.desktopFolder + ".");
        }
    }

    // 3. The uninstall entry, then the log: the uninstaller needs both.
    undo.registryKey = std::string(kUninstallKey) + "\\" + name;
    undo.registryBefore = RegistryValuesOf(undo.registryKey);
    if (!platform::RegistryWrite(
            undo.registryKey,
            {{"", "DEFAULT_VALUE"}, {"DisplayName", name}, {"UninstallString", uninstaller}})) {
        undo.Run(plan);
        *failure = "Setup could not write the uninstall entry of " + name + " to " +
                   platform::RegistryFilePath() + "." + PutBack();
        return false;
    }
    std::string log;
    for (const std::string& file : plan.files) {
        log += plan.destination + "/" + file + "\n";
    }
    for (const std::string& link : madeLinks) {
        log += link + "\n";
    }
    log += plan.destination + "\n";
    if (!plan.madeBaseFolder.empty()) {
        log += plan.madeBaseFolder + "\n"; // removed by uninstall when empty
    }
    const std::string logFile = plan.destination + "/" + kUninstallLog;
    if (!platform::AppendToLog(logFile, log)) {
        const std::string reason = Reason();
        undo.Run(plan);
        *failure =
            "Setup could not write the uninstall log " + logFile + ":\n" + reason + PutBack();
        return false;
    }

    // 4. The copies into place, and on the disk before the package loses
    // anything.
    std::set<std::string> folders{plan.destination};
    for (const std::string& file : plan.files) {
        const std::string target = plan.destination + "/" + file;
        if (!platform::RenameFile(target + kCopySuffix, target)) {
            *failure = "Setup could not put " + target + " in place: " + Reason() +
                       "\nThe package is as it was; run setup again to finish.";
            SweepCopies(plan);
            return false;
        }
        folders.insert(platform::ParentFolder(target));
    }
    for (const std::string& folder : folders) {
        platform::SyncFolder(folder);
    }

    // 5. The package leaves its folder, the mark saying where it went until
    // the last file is gone.
    // The mark goes last, with setup itself (the removal script takes it).
    const std::string mark = plan.packageFolder + "/" + kInstalledMark;
    SweepMarkCopies(plan.packageFolder);
    if (platform::WriteFileAtomically(mark, plan.destination + "\n")) {
        for (const std::string& file : plan.files) {
            DeleteFromPackage(plan.packageFolder, file);
        }
        RemoveEmptyFolders(plan.packageFolder, plan.files);
        DeleteFromPackage(plan.packageFolder, kManifestName);
    } else {
        progress.Tell(name + " is installed, but its package could not be removed from " +
                      plan.packageFolder + ".");
    }

    // Installed by root for everybody, the game is not started: run as root
    // it would leave root's settings and tables in the shared folder, for
    // every player to start from and for uninstall to leave behind.
    if (!platform::RunsAsAdministrator()) {
        platform::StartDetached(program, {}, plan.destination, false);
    }
    if (!ScheduleSelfRemoval(plan.setupProgram)) {
        DeleteFromPackage(plan.packageFolder, kInstalledMark);
    }
    return true;
}

std::optional<std::string> InstalledMark(const std::string& packageFolder, std::string* message) {
    const std::string file = packageFolder + "/" + kInstalledMark;
    if (platform::KindOf(file, platform::LinkRule::Refuse) == platform::FileKind::Missing) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::string destination;
    if (platform::ReadRegularFile(file, 8192, bytes, platform::LinkRule::Refuse)) {
        destination.assign(bytes.begin(), bytes.end());
        if (!destination.empty() && destination.back() == '\n') {
            destination.pop_back();
        }
    }
    if (destination.empty() || destination.front() != '/' ||
        destination.find('\n') != std::string::npos ||
        !IsPlainFile(destination + "/" + kUninstallLog)) {
        *message = "The file " + file +
                   " should name the folder this package was installed in, but it does not. "
                   "Setup ends without changes.";
        return std::string();
    }
    return destination;
}

bool FinishInstalledPackage(const std::string& packageFolder, const std::string& destination,
                            const std::vector<std::string>& files, const std::string& setupProgram,
                            std::string* message) {
    for (const std::string& file : files) {
        if (!IsPlainFile(destination + "/" + file)) {
            *message = "Setup was stopped after installing this package in " + destination +
                       ", but " + file +
                       " is not there. Setup ends without changes; the package stays.";
            return false;
        }
    }
    for (const std::string& file : files) {
        DeleteFromPackage(packageFolder, file);
    }
    RemoveEmptyFolders(packageFolder, files);
    DeleteFromPackage(packageFolder, kManifestName);
    SweepMarkCopies(packageFolder);
    if (!ScheduleSelfRemoval(setupProgram)) {
        DeleteFromPackage(packageFolder, kInstalledMark);
    }
    return true;
}

void RemovePackageFiles(const InstallPlan& plan) {
    for (const std::string& file : plan.files) {
        DeleteFromPackage(plan.packageFolder, file);
    }
    FinishPackageFolder(plan.packageFolder, plan.files);
    if (!plan.destination.empty()) {
        SweepCopies(plan);
    }
    ScheduleSelfRemoval(plan.setupProgram);
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string SelfRemovalScript(long processId, const std::string& setupProgram,
                              const std::string& scriptFile) {
    std::string folder = platform::ParentFolder(setupProgram);
    std::string pid = std::to_string(processId);
    return "#!/bin/sh\n"
           "# Removes the installer once it has ended, then its folder when empty.\n"
           "while kill -0 " +
           pid +
           " 2>/dev/null; do sleep 0.1 2>/dev/null || sleep 1; done\n"
           "rm -f -- " +
           ShellQuote(setupProgram) +
           "\n"
           "rm -f -- " +
           ShellQuote(folder + "/" + kInstalledMark) +
           "\n"
           "rmdir -- " +
           ShellQuote(folder) + " 2>/dev/null\n" +
           (scriptFile.empty() ? std::string() : "rm -f -- " + ShellQuote(scriptFile) + "\n");
}

bool ScheduleSelfRemoval(const std::string& setupProgram) {
    if (setupProgram.empty() || setupProgram.front() != '/') {
        return false;
    }
    // Handed to the shell whole rather than as a file: a setup killed
    // before it could start the script leaves no file behind.
    return platform::StartDetached(
        "/bin/sh",
        {"-c", SelfRemovalScript(platform::ProcessId(), setupProgram, ""), "setup-removal"}, "/",
        true);
}

} // namespace setup
