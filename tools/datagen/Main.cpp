// datagen: draws, renders and synthesises every data file of the game.
// Usage: datagen <game folder>
//        datagen --installer <package folder>   the installer's pictures only
// The output depends only on this program and the installed fonts, so two
// runs on one machine write identical bytes.
#include "Generators.h"
#include "Output.h"

#include <cstdio>
#include <exception>
#include <future>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const bool installer = argc == 3 && std::string_view(argv[1]) == "--installer";
    if (argc != 2 && !installer) {
        std::fprintf(stderr, "usage: datagen <game folder> | --installer <package folder>\n");
        return 2;
    }
    try {
        if (installer) {
            datagen::SetOutputFolder(argv[2]);
            datagen::GenerateInstallerArt();
            return 0;
        }
        datagen::SetOutputFolder(argv[1]);
        // The generators write disjoint files, so they can run side by side;
        // the music is the slowest and starts first.
        std::vector<std::future<void>> jobs;
        for (auto job :
             {datagen::GenerateMusic, datagen::GenerateTilesets, datagen::GeneratePictures,
              datagen::GenerateBitmapFonts, datagen::GenerateWidgetImages, datagen::GenerateEffects,
              datagen::GenerateCursor, datagen::GenerateTextFiles}) {
            jobs.push_back(std::async(std::launch::async, job));
        }
        for (auto& job : jobs) {
            job.get();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
