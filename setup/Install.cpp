#include "setup/Install.h"

#include "platform/DesktopEntry.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "setup/Manifest.h"

#include <functional>
#include <set>

namespace setup {

namespace {
bool IsRealFolder(const std::string& path) {
    return platform::KindOf(path, platform::LinkRule::Refuse) == platform::FileKind::Folder;
}

// Makes the folders of a manifest path inside root. A part that exists as
// anything but a real folder (a symbolic link above all) stops it.
bool MakeFoldersFor(const std::string& root, const std::string& relative) {
    std::string path = root;
    std::size_t start = 0;
    for (std::size_t slash; (slash = relative.find('/', start)) != std::string::npos;) {
        path.append("/").append(relative, start, slash - start);
        if (!platform::MakeFolder(path) || !IsRealFolder(path)) {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

// Copies through a new file renamed over the old one: an earlier
// installation's file, or a link in its place, is replaced, not written
// through.
bool CopyFile(const std::string& from, const std::string& to) {
    return platform::CopyFileReplacing(from, to, to + ".setup-new");
}

// One line to the uninstall log, opened for appending each time and never
// through a symbolic link.
void AppendToLog(const std::string& destination, const std::string& line) {
    platform::AppendToLog(destination + "/" + kUninstallLog, line + "\n");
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

void DeleteFromPackage(const InstallPlan& plan, const std::string& relative) {
    std::string path = plan.packageFolder + "/" + relative;
    if (platform::KindOf(path, platform::LinkRule::Refuse) == platform::FileKind::Regular) {
        platform::RemoveFile(path);
    }
}

void FinishPackageFolder(const InstallPlan& plan) {
    RemoveEmptyFolders(plan.packageFolder, plan.files);
    DeleteFromPackage(plan, kManifestName);
}
} // namespace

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

bool InstallPackage(const InstallPlan& plan, InstallProgress& progress) {
    platform::MakeFolders(plan.destination);
    if (platform::KindOf(plan.destination) != platform::FileKind::Folder) {
        return false;
    }
    const std::string& name = plan.productName;
    platform::RegistryWrite(std::string(kUninstallKey) + "\\" + name,
                            {{"", "DEFAULT_VALUE"},
                             {"DisplayName", name},
                             {"UninstallString", plan.destination + "/" + kUninstallProgram}});

    for (const std::string& file : plan.files) {
        progress.BeginFile(3);
        progress.StepFile();
        std::string target = plan.destination + "/" + file;
        if (MakeFoldersFor(plan.destination, file)) {
            CopyFile(plan.packageFolder + "/" + file, target);
        }
        progress.StepFile();
        DeleteFromPackage(plan, file);
        AppendToLog(plan.destination, target);
        progress.StepFile();
        progress.StepOverall();
    }
    FinishPackageFolder(plan);

    auto installedIcon = [&plan](const std::string& relative) {
        std::string path = plan.destination + "/" + relative;
        bool usable = !relative.empty() && platform::KindOf(path) == platform::FileKind::Regular;
        return usable ? path : std::string();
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
    std::string program = plan.destination + "/" + plan.mainProgram;
    if (plan.startMenu) {
        std::string group = plan.programsFolder + "/" + plan.groupName;
        platform::MakeFolders(plan.programsFolder);
        platform::MakeFolder(group);
        std::string programLink = group + "/" + name + kShortcutExtension;
        std::string uninstallLink = group + "/Uninstall" + kShortcutExtension;
        if (IsRealFolder(group)) {
            CreateShortcut(program, plan.destination, programLink, name, programLook);
            CreateShortcut(plan.destination + "/" + kUninstallProgram, plan.destination,
                           uninstallLink, "Uninstall " + name, uninstallLook);
        }
        AppendToLog(plan.destination, programLink);
        AppendToLog(plan.destination, uninstallLink);
        AppendToLog(plan.destination, group + "/" + name);
    }
    if (plan.desktop) {
        std::string desktopLink = plan.desktopFolder + "/" + name + kShortcutExtension;
        if (platform::KindOf(plan.desktopFolder) == platform::FileKind::Folder) {
            CreateShortcut(program, plan.destination, desktopLink, name, programLook);
        }
        AppendToLog(plan.destination, desktopLink);
    }
    AppendToLog(plan.destination, plan.destination);

    // Installed by root for everybody, the game is not started: run as root
    // it would leave root's settings and tables in the shared folder, for
    // every player to start from and for uninstall to leave behind.
    if (!platform::RunsAsAdministrator()) {
        platform::StartDetached(program, {}, plan.destination, false);
    }
    ScheduleSelfRemoval(plan.setupProgram);
    return true;
}

void RemovePackageFiles(const InstallPlan& plan) {
    for (const std::string& file : plan.files) {
        DeleteFromPackage(plan, file);
    }
    FinishPackageFolder(plan);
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
           " 2>/dev/null; do sleep 0.2 2>/dev/null || sleep 1; done\n"
           "rm -f -- " +
           ShellQuote(setupProgram) +
           "\n"
           "rmdir -- " +
           ShellQuote(folder) +
           " 2>/dev/null\n"
           "rm -f -- " +
           ShellQuote(scriptFile) + "\n";
}

bool ScheduleSelfRemoval(const std::string& setupProgram) {
    if (setupProgram.empty() || setupProgram.front() != '/') {
        return false;
    }
    const std::string script = platform::WriteUniqueFile(
        platform::TempFolder() + "/setup-removal-XXXXXX", [&setupProgram](const std::string& name) {
            return SelfRemovalScript(platform::ProcessId(), setupProgram, name);
        });
    if (script.empty()) {
        return false;
    }
    if (!platform::StartDetached("/bin/sh", {script}, "/", true)) {
        platform::RemoveFile(script);
        return false;
    }
    return true;
}

} // namespace setup
