#pragma once
// Where the user's folders are: home, data, programs, applications menu,
// desktop.

#include <string>

namespace platform {

// The folders of the user's desktop session, as freedesktop.org names them.
// None of them ends with "/" (except "/" itself).

// $HOME, else the password database's home folder.
std::string HomeFolder();

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string DataHome();

// Where programs are installed: the registry file's "ProgramFilesDir" when it
// holds one, else /opt for root and ~/.local/opt for anybody else (which
// the caller makes when it first installs there).
std::string ProgramFilesFolder();

// The applications menu folder: $XDG_DATA_HOME/applications; for root
// without an own XDG_DATA_HOME, /usr/local/share/applications.
std::string ProgramsFolder();

// The desktop folder: the one the user's settings name (XDG_DESKTOP_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs, as `xdg-user-dir DESKTOP` reads it), else
// ~/Desktop. Empty when the settings point it at the home folder, which is
// how a desktop folder is turned off.
std::string DesktopFolder();

// Whether the user's settings name the desktop folder: then it may be made
// when it is missing; ~/Desktop by default is not.
bool DesktopFolderIsNamed();

// $TMPDIR when it is an absolute path, else /tmp.
std::string TempFolder();

} // namespace platform
