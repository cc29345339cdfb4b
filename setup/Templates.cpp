/*
 * Holds the layouts of setup's dialog pages. Each function builds its template once, as a
 * function-local static, and returns a reference to it. A template gives an id, a title, a width
 * and a height, and then its controls, each with an id, a kind, a default text, a position, a size
 * and, for some, two extra flags. The wizard pages share their footer controls through the
 * constants below.
 */
#include "setup/Templates.h"

namespace setup {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

namespace {

// The wizard pages' row of buttons at the foot, under a rule.
const ControlTemplate kCancelButton{
    platform::kIdCancel, ControlKind::Button, "Cancel", 230, 162, 50, 14};
// The footer buttons are 50 wide at x 123, 173 and 230. Back ends where Next begins, and Cancel
// ends at 280, two units before the rule's end at 282.
const ControlTemplate kBackButton{kIdBack, ControlKind::Button, "< &Back", 123, 162, 50, 14};
// The rule sits at y 155, seven units above the buttons at y 162. The options page repeats it with
// x 7 and width 275 instead of using this constant.
const ControlTemplate kButtonRule{-2, ControlKind::EtchedLine, "", 8, 155, 274, 1};

} // namespace

const DialogTemplate& AboutTemplate() {
    // Built on the first call only, so every caller gets the same object.
    static const DialogTemplate about{
        100,
        "Dravolin",
        217,
        55,
        {{-3, ControlKind::Icon, "", 11, 17, 21, 20},
         {-4, ControlKind::Static, "Dravolin Version 1.0", 40, 18, 119, 8},
         {-5, ControlKind::Static, "A package installer.", 40, 30, 119, 8},
         {1, ControlKind::DefaultButton, "OK", 178, 7, 32, 14}}};
    return about;
}

const DialogTemplate& WelcomeTemplate() {
    // The welcome page uses its own ids for Next and Back (1002 and 1000), not kIdNext and
    // kIdBack. Id 1000 is also kIdBrowse on the destination page and the Install button on the
    // progress page, but each sits in a different template.
    static const DialogTemplate welcome{
        102,
        "Install Trennivar",
        290,
        183,
        {{kIdWelcomeNext, ControlKind::DefaultButton, "&Next >", 173, 162, 50, 14},
         kCancelButton,
         {kIdWelcomeBack, ControlKind::Button, "< &Back", 123, 162, 50, 14, false, true},
         {1014, ControlKind::Static, "This program will install Trennivar on your computer.", 129,
          12, 147, 20},
         {1015, ControlKind::Static, "", 101, 62, 183, 40},
         {1016, ControlKind::Static,
          "To continue installation, choose Next. To exit without installing the program, "
          "choose Cancel.",
          102, 124, 183, 19},
         kButtonRule}};
    return welcome;
}

const DialogTemplate& DestinationTemplate() {
    // The edit for the program folder (kIdProgramFolder) and the read-only destination field
    // (kIdDestination) sit inside the two group boxes below them, at y 63 and y 97.
    static const DialogTemplate destination{
        131,
        "Destination folder",
        290,
        183,
        {{kIdNext, ControlKind::DefaultButton, "&Next >", 173, 162, 50, 14},
         {kIdProgramFolder, ControlKind::Edit, "", 103, 74, 170, 12},
         {kIdBrowse, ControlKind::Button, "Browse...", 165, 126, 50, 14},
         kBackButton,
         kCancelButton,
         {kIdDestination, ControlKind::ReadOnlyEdit, "", 103, 109, 170, 12},
         {1017, ControlKind::Static, "Please specify where to install Trennivar.", 97, 7, 183, 12},
         {1018, ControlKind::Static,
          "If you want to install Trennivar in a different directory, choose the Browse button.",
          97, 21, 183, 20},
         {1019, ControlKind::Static,
          "To change the name of the Trennivar folder, edit the Program folder below.", 97, 43, 183,
          18},
         {1020, ControlKind::GroupBox, "Program folder", 97, 63, 183, 29},
         {1021, ControlKind::GroupBox, "Destination directory", 97, 97, 183, 46},
         kButtonRule}};
    return destination;
}

const DialogTemplate& OptionsTemplate() {
    static const DialogTemplate options{
        132,
        "Desktop Shortcut and Menu Options",
        290,
        183,
        {{kIdNext, ControlKind::DefaultButton, "&Finish", 173, 162, 50, 14},
         {kIdStartMenu, ControlKind::CheckBox, "Add Trennivar  to the Start->Programs menu", 102,
          70, 176, 9},
         {kIdDesktop, ControlKind::CheckBox, "Create a shortcut to Trennivar on desktop", 102, 85,
          182, 13},
         kBackButton,
         kCancelButton,
         {1022, ControlKind::Static,
          "These options add a Trennivar group to your Programs menu and a shortcut on the "
          "desktop.",
          97, 21, 183, 16},
         {1023, ControlKind::GroupBox, "Options", 97, 58, 189, 43},
         {1024, ControlKind::Static,
          "Choosing the Finish button will install files to the destination folder and run "
          "Trennivar to complete installation.",
          97, 112, 183, 29},
         {-2, ControlKind::EtchedLine, "", 7, 155, 275, 1}}};
    return options;
}

const DialogTemplate& ProgressTemplate() {
    // Both buttons sit at 0,0 with the first flag set, unlike any button on the wizard pages. The
    // two bars span x 44 to 251 of the 291-wide page, with the file bar 6 high at y 170 and the
    // overall bar 13 high at y 183.
    static const DialogTemplate progress{
        130,
        "Trennivar",
        291,
        206,
        {{1000, ControlKind::Button, "Install", 0, 0, 50, 14, true},
         {platform::kIdCancel, ControlKind::Button, "Cancel", 0, 0, 50, 14, true},
         {kIdFileProgress, ControlKind::ProgressBar, "", 44, 170, 207, 6},
         {kIdOverallProgress, ControlKind::ProgressBar, "", 44, 183, 207, 13}}};
    return progress;
}

} // namespace setup
