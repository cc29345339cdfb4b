// Placeholder bodies, replaced piece by piece by the real rules.
#include "game/Game.h"
#include "game/Settings.h"

// Holds the program's single Game; null until one is assigned.
std::unique_ptr<Game> theGame;

// Both preview rows get kMaxBoardSize ints, zeroed by the value-initialising (), so every slot of
// nextRow and insertRow reads 0 before any row is drawn. The tile and fragment grids are allocated
// once here and owned through unique_ptr.
Game::Game()
    : nextRow(new int[kMaxBoardSize]()), insertRow(new int[kMaxBoardSize]()),
      tiles(std::make_unique<TileGrid>()), particles(std::make_unique<FragmentGrid>()) {}
Game::~Game() = default;
void Game::NewGame() {}
void Game::ComputeLayout() {}
void Game::UpdateHover(int, int) {}
void Game::ClickBoard(int, int) {}
void Game::RemoveGroupAt() {}
void Game::ApplyGravity() {}
void Game::CompactOrRefill() {}
void Game::GravityPass() {}
void Game::SwapSlots(int, int, int, int) {}
// Always false, so ShowHint reports "No matches found!".
bool Game::FindBestGroup() {
    return false;
}
// Always 0, which is neither 1 (finished) nor 2 (no group left), so no game ends or is counted.
int Game::CheckGameEnd() {
    return 0;
}
int Game::CountTiles() const {
    return 0;
}
bool Game::IsSameUnmarked(int, int, int) const {
    return false;
}
bool Game::IsSame(int, int, int) const {
    return false;
}
void Game::SpawnFragments(int, int, int) {}
void Game::GameTick() {}
void Game::ResolveGameEnd(const char*) {}
void Game::EnterRelapseRow() {}
void Game::EnterFallingRow() {}
void Game::SaveUndoPoint() {}
void Game::Undo() {}
void Game::ShowHint() {}
void Game::RestartGame() {}
void Game::ClearBoard() {}
bool Game::SaveGame(const std::string&) {
    return false;
}
bool Game::LoadGame(const std::string&) {
    return false;
}
void Game::StoreHallOfFameEntry() {}
// Always the first table in hallOfFame, whatever the mode or board size.
HallOfFame& Game::CurrentHallOfFame() {
    return hallOfFame[0];
}
int Game::FloodFill(int, int) {
    return 0;
}
void Game::ClearMarks() {}
bool Game::SlotUnderCursor(int&, int&) const {
    return false;
}
bool Game::ColumnEmpty(int) const {
    return false;
}
// True: every tile counts as at rest, so this test never holds back a pending row in GameTick.
bool Game::TilesSettled() const {
    return true;
}
void LoadHallOfFame(HallOfFame&, const std::string&) {}
void SaveHallOfFame(const HallOfFame&) {}
// -1 means no rank, so ResolveGameEnd never opens the name entry.
int RankInHallOfFame(int, const HallOfFame&) {
    return -1;
}
void FillEntry(HallOfFameEntry&, int, int, int, int, int, int, int, int, int, int, const char*,
               const char*, const char*) {}
void ReadSettings(const std::string&) {}
void WriteSettings(const std::string&) {}
