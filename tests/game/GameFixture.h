#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/EffectPlayer.h"
#include "game/Game.h"
#include "game/GameClock.h"
#include "game/Globals.h"
#include "game/Random.h"
#include "platform/Files.h"
#include "tests/support/ScratchFolder.h"

// A game in a scratch working folder, with a clock that stands still unless
// a test moves it, effects recorded instead of played, and the shared values
// back at their start-up state.
class GameFixture : public ::testing::Test {
protected:
    static inline std::uint32_t clockNow = 0;
    static inline std::vector<std::string> effects;

    static std::uint32_t Clock() { return clockNow; }
    static void RecordEffect(const char* name) { effects.emplace_back(name); }

    void SetUp() override {
        platform::SetWorkingFolder(folder);
        clockNow = 0;
        effects.clear();
        game::SetClockSources(&Clock, &Clock);
        game::SetEffectPlayer(&RecordEffect);
        game::ResetSharedState();
        game = std::make_unique<game::Game>();
    }

    void TearDown() override {
        game.reset();
        game::SetEffectPlayer(nullptr);
        game::SetClockSources(nullptr, nullptr);
        platform::SetWorkingFolder("");
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    std::string ReadFile(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    void WriteFile(const std::string& name, const std::string& content) const {
        std::ofstream(Path(name), std::ios::binary) << content;
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

    // Deals a new game of the mode already set on a board of columns x rows
    // with `colours` kinds (0: as many as the game has now).
    void Deal(int columns, int rows, int colours = 0) {
        game->columns = columns;
        game->rows = rows;
        if (colours > 0) {
            game->colourCount = colours;
        }
        game->NewGame();
    }

    // Deals a board, then replaces its kinds by the picture given row by row
    // ('.' empty, '0'-'6' a kind). Tiles are settled and not growing in.
    void SetBoard(const std::vector<std::string>& picture, int colours = 3) {
        Deal(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()), colours);
        for (int y = 0; y < game->rows; ++y) {
            for (int x = 0; x < game->columns; ++x) {
                game::Tile& tile = game->TileAt(x, y);
                char c = picture[y][x];
                tile.kind = c == '.' ? game::EMPTY : c - '0';
                tile.appearing = 0;
                tile.marked = 0;
            }
        }
    }

    std::vector<std::string> Kinds() const {
        std::vector<std::string> picture;
        for (int y = 0; y < game->rows; ++y) {
            std::string line;
            for (int x = 0; x < game->columns; ++x) {
                int kind = game->TileAt(x, y).kind;
                line += kind == game::EMPTY ? '.' : static_cast<char>('0' + kind);
            }
            picture.push_back(line);
        }
        return picture;
    }

    std::vector<std::string> Marks() const {
        std::vector<std::string> picture;
        for (int y = 0; y < game->rows; ++y) {
            std::string line;
            for (int x = 0; x < game->columns; ++x) {
                line += game->TileAt(x, y).marked ? '#' : '.';
            }
            picture.push_back(line);
        }
        return picture;
    }

    void PointAt(int x, int y) {
        game::cursorX = game->originX + x * game::tileWidth + game::tileWidth / 2;
        game::cursorY = game->originY + y * game::tileHeight + game::tileHeight / 2;
    }

    // The board path of a left click: removal, then the end handling.
    void Click(int x, int y) {
        PointAt(x, y);
        game->ClickBoard(game::cursorX, game::cursorY);
        if (game->running == 1) {
            game->ResolveGameEnd("Game Over !");
        }
    }

    testsupport::ScratchFolder scratch{testsupport::ScratchFolder::kStay};
    std::string folder = scratch.Path().string();
    std::unique_ptr<game::Game> game;
};
