#pragma once
// The project file ("*.prj") that tells setup what it installs: every text
// of the pages, the product name, the default program folder, the pictures
// and the main program. It comes with the package, so it is outside input:
// its texts are only shown, and the few that name files or folders are
// checked before anything uses them (CheckProjectNames).
#include <optional>
#include <string>
#include <vector>

namespace setup {

constexpr std::size_t kMaxEntryLength = 998;
constexpr int kProductName = 0;
constexpr int kProgramFolder = 16;
constexpr int kDestinationText = 17;
constexpr int kWelcomePicture = 36;
constexpr int kProgressPicture = 37;
constexpr int kIcon = 38;
// Optional, for the program's menu entry: what it says of the program, its
// menu categories, the words it is found by, and its icon (a path inside
// the destination).
constexpr int kMenuComment = 39;
constexpr int kMenuCategories = 40;
constexpr int kMenuKeywords = 41;
constexpr int kProgramIcon = 42;
constexpr int kMainProgram = 50;
constexpr int kHeadlineSuffix = 51;

class ProjectFile {
public:
    // Splits the bytes of a project file into its entries. Never fails: a
    // file without entries simply has none (MissingEntry tells).
    static ProjectFile Parse(const std::string& bytes);

    // The entry, or "" when the file has no such entry.
    const std::string& Entry(int index) const;
    bool Has(int index) const { return index >= 0 && index < static_cast<int>(entries_.size()); }
    std::size_t Count() const { return entries_.size(); }

    // The first required entry (0 to 38 and 50) the file lacks, if any.
    std::optional<int> MissingEntry() const;

private:
    std::vector<std::string> entries_;
};

// The part of a file entry after its last "\" or "/".
std::string FileNamePart(const std::string& entry);

// A name that can stand as one component of a path: not empty, not "." or
// "..", no "/" or "\", no control characters.
bool IsPlainName(const std::string& name);

// A list of menu categories, each ended by ";", keeping only the items that
// are category names (letters, digits, "-" and "_").
std::string CategoryList(const std::string& entry);

// A relative path made of plain names ("icons/a/b.png"), or "" for anything
// else (absolute, "..", "\\", control characters).
std::string RelativePlainPath(const std::string& entry);

// The message that stops setup when the product name, the program folder
// name or the main program name would not be a plain name; "" when all are.
std::string CheckProjectNames(const ProjectFile& project);

// Finds the project file of a package folder (the first "*.prj" by name)
// and reads it. On failure, *message says what is wrong in words for the
// user, naming the file or the entry.
std::optional<ProjectFile> LoadProjectFile(const std::string& packageFolder, std::string* message);

} // namespace setup
