#pragma once
// The dialog templates of setup's pages, with their default texts; every
// text but the About box's is replaced from the project file when a page
// opens.
#include "platform/DialogPages.h"

namespace setup {

// Control ids shared by several pages.
constexpr int kIdNext = 1;
constexpr int kIdWelcomeNext = 1002;
constexpr int kIdWelcomeBack = 1000;
constexpr int kIdBrowse = 1000;
constexpr int kIdBack = 1012;
constexpr int kIdProgramFolder = 1006;
constexpr int kIdDestination = 1005;
constexpr int kIdStartMenu = 1009;
constexpr int kIdDesktop = 1010;
constexpr int kIdFileProgress = 1004;
constexpr int kIdOverallProgress = 1003;
constexpr int kAboutCommand = 16;

const platform::DialogTemplate& AboutTemplate();
const platform::DialogTemplate& WelcomeTemplate();
const platform::DialogTemplate& DestinationTemplate();
const platform::DialogTemplate& OptionsTemplate();
const platform::DialogTemplate& ProgressTemplate();

} // namespace setup
