#pragma once
// The commands behind the buttons of the button bar. Each runs on the
// user-interface thread, inside the click handling of a panel; most only
// flip a setting or a visibility flag that the frame and the input routing
// read on their next pass.
#include "platform/Messages.h"

#include <cstdint>

namespace ui {

void LoadGameCommand();
void SaveGameCommand();
void ShowHallOfFameCommand();
void RestartCommand();
void UndoCommand();
void RedoCommand();
void HintCommand();
void PauseCommand();
void MusicCommand();     // music on/off
void SoundCommand();     // sound effects on/off
void AnimationCommand(); // fragments on/off
// Opens the options screen, or leaves it as LeaveOptions does.
void OptionsCommand();
// Back to the game in play from the options screen, unchanged: the choices
// made there are dropped.
void LeaveOptions();
void HelpCommand();
// The help's handler gave up after the command returned: its thread posts
// this to the game window, whose procedure answers with HelpFailed (the
// message box is the window's thread's).
inline constexpr platform::MessageId kHelpFailedMessage =
    static_cast<platform::MessageId>(static_cast<std::uint32_t>(platform::MessageId::User) + 1);
void HelpFailed();
void MinimizeCommand();
void CloseProgramCommand();

// The name-entry box's ok button: stores the name typed so far in the hall
// of fame, as Enter does. Nothing when no name is asked for.
void FinishNameEntry();

// Resumes a paused game without counting the pause as play time, as the
// second press of Pause does (the message box's ok button while paused).
void ResumeFromPause();

} // namespace ui
