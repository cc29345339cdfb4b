#include "ui/Commands.h"

namespace ui {

void LoadGameCommand() {}
void SaveGameCommand() {}
void ShowHallOfFameCommand() {}
void RestartCommand() {}
void UndoCommand() {}
void HintCommand() {}
void PauseCommand() {}
void MusicCommand() {}
void SoundCommand() {}
void AnimationCommand() {}
void OptionsCommand() {}
void HelpCommand() {}
void MinimizeCommand() {}
void CloseProgramCommand() {}

} // namespace ui
