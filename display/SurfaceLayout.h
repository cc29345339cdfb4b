#pragma once
// Which display surfaces should first be tried in video memory ("hard")
// instead of system memory ("soft"), read once from "hard.cfg", and where
// each surface really landed.
#include "assets/SurfacePlacement.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace display {

// Entries of the table that surfaces use; the others are kept for the file
// and the report only.
enum SurfaceEntry : int {
    kEntryPrimary = 0,
    kEntryBack = 1,
    kEntryBackgroundScaled = 4,
    kEntryScaled = 6,
    kEntryFont = 18,
    kEntryDebrisSheet = 22, // no key names it: always system memory
};

class SurfaceLayout {
public:
    static constexpr int kEntries = 23;

    assets::SurfacePlacement& operator[](int index) { return entries[index]; }
    const assets::SurfacePlacement& operator[](int index) const { return entries[index]; }

    // Clears every entry and reads records from the open text file.
    void Read(std::FILE* file);
    // Clears every entry and reads the named file. False when it cannot be
    // opened (the entries stay cleared).
    bool ReadFile(const std::string& path);

    // One line per reported entry, for example "HARD/soft...Primary+1\n".
    std::string Report() const;

    std::array<assets::SurfacePlacement, kEntries> entries{};
};

extern std::unique_ptr<SurfaceLayout> theSurfaceLayout;

// Start-up: creates theSurfaceLayout from "hard.cfg" in the working folder.
// A missing file shows "hard.cfg not found" and leaves every entry 0.
void LoadSurfaceLayout();

// The F12 report: the layout text in a "Hard/soft" message box.
void ShowSurfaceLayoutReport();

} // namespace display
