#include "setup/Install.h"

#include "platform/DesktopEntry.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "setup/Manifest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>

namespace setup {

namespace {
bool IsRealFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the folders of a manifest path inside root. A part that exists as
// anything but a real folder (a symbolic link above all) stops it.
bool MakeFoldersFor(const std::string& root, const std::string& relative) {
    std::string path = root;
    std::size_t start = 0;
    for (std::size_t slash; (slash = relative.find('/', start)) != std::string::npos;) {
        path.append("/").append(relative, start, slash - start);
        if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
        if (!IsRealFolder(path)) {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

// Copies through a new file renamed over the old one: an earlier
// installation's file, or a link in its place, is replaced, not written
// through. The copy keeps the file's permission bits (programs stay
// executable).
bool CopyFile(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    struct stat info {};
    if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(in);
        return false;
    }
    std::string temporary = to + ".setup-new";
    unlink(temporary.c_str());
    int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   info.st_mode & 0777);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    char buffer[1 << 16];
    ssize_t got = 0;
    while (ok && (got = read(in, buffer, sizeof buffer)) > 0) {
        for (ssize_t done = 0; ok && done < got;) {
            ssize_t put = write(out, buffer + done, static_cast<std::size_t>(got - done));
            ok = put > 0;
            done += put > 0 ? put : 0;
        }
    }
    ok = ok && got == 0;
    ok = fchmod(out, info.st_mode & 0777) == 0 && ok;
    ok = close(out) == 0 && ok;
    close(in);
    if (!ok || std::rename(temporary.c_str(), to.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

// One line to the uninstall log, opened for appending each time and never
// through a symbolic link.
void AppendToLog(const std::string& destination, const std::string& line) {
    std::string log = destination + "/" + kUninstallLog;
    int fd = open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    std::string text = line + "\n";
    (void)!write(fd, text.data(), text.size());
    close(fd);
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
        rmdir((root + "/" + folder).c_str());
    }
}

void DeleteFromPackage(const InstallPlan& plan, const std::string& relative) {
    std::string path = plan.packageFolder + "/" + relative;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        unlink(path.c_str());
    }
}

void FinishPackageFolder(const InstallPlan& plan) {
    RemoveEmptyFolders(plan.packageFolder, plan.files);
    DeleteFromPackage(plan, kManifestName);
}
} // namespace

bool CreateShortcut(const std::string& target, const std::string& workingFolder,
                    const std::string& linkFile, const std::string& description,
                    const std::string& name, const std::string& icon) {
    platform::DesktopEntry entry;
    entry.name = name;
    entry.comment = description;
    entry.target = target;
    entry.workingFolder = workingFolder;
    entry.icon = icon;
    return platform::WriteDesktopEntry(linkFile, entry);
}

bool InstallPackage(const InstallPlan& plan, InstallProgress& progress) {
    std::error_code error;
    std::filesystem::create_directories(plan.destination, error);
    if (!std::filesystem::is_directory(plan.destination, error)) {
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

    std::string icon;
    if (!plan.iconFile.empty() &&
        std::filesystem::is_regular_file(plan.destination + "/" + plan.iconFile, error)) {
        icon = plan.destination + "/" + plan.iconFile;
    }
    std::string program = plan.destination + "/" + plan.mainProgram;
    if (plan.startMenu) {
        std::string group = plan.programsFolder + "/" + plan.groupName;
        std::filesystem::create_directories(plan.programsFolder, error);
        mkdir(group.c_str(), 0755);
        std::string programLink = group + "/" + name + kShortcutExtension;
        std::string uninstallLink = group + "/Uninstall" + kShortcutExtension;
        if (IsRealFolder(group)) {
            CreateShortcut(program, plan.destination, programLink, name, name, icon);
            CreateShortcut(plan.destination + "/" + kUninstallProgram, plan.destination,
                           uninstallLink, "Uninstall " + name, "Uninstall " + name, icon);
        }
        AppendToLog(plan.destination, programLink);
        AppendToLog(plan.destination, uninstallLink);
        AppendToLog(plan.destination, group + "/" + name);
    }
    if (plan.desktop) {
        std::string desktopLink = plan.desktopFolder + "/" + name + kShortcutExtension;
        if (std::filesystem::is_directory(plan.desktopFolder, error)) {
            CreateShortcut(program, plan.destination, desktopLink, name, name, icon);
        }
        AppendToLog(plan.destination, desktopLink);
    }
    AppendToLog(plan.destination, plan.destination);

    platform::StartDetached(program, {}, plan.destination, false);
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
    std::string folder = std::filesystem::path(setupProgram).parent_path().string();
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
    std::string script = platform::TempFolder() + "/setup-removal-XXXXXX";
    int fd = mkstemp(script.data());
    if (fd < 0) {
        return false;
    }
    std::string text = SelfRemovalScript(static_cast<long>(getpid()), setupProgram, script);
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = close(fd) == 0 && written;
    if (!written || !platform::StartDetached("/bin/sh", {script}, "/", true)) {
        unlink(script.c_str());
        return false;
    }
    return true;
}

} // namespace setup
