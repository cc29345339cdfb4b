// datagen: draws, renders and synthesises every data file of the game.
// Usage: datagen <game folder>
// The output depends only on this program and the installed fonts, so two
// runs on one machine write identical bytes.
#include "Generators.h"
#include "Output.h"

#include <cstdio>
#include <exception>
#include <future>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen <game folder>\n");
        return 2;
    }
    try {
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
