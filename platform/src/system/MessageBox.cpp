// Message boxes: the window system's when there is a display, otherwise one
// line on standard error that tests and logs can rely on.
#include "platform/MessageBox.h"

#include "WindowSystem.h"

#include "platform/GtkMessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool NoDisplay() {
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetCurrentVideoDriver()
                                                          : std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr &&
        (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        return true;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0');
}

int FirstAnswer(MessageBoxButtons buttons) {
    return buttons == MessageBoxButtons::YesNo ? MessageBoxAnswer::Yes : MessageBoxAnswer::Ok;
}

int WriteLine(const std::string& text, const std::string& caption, MessageBoxButtons buttons) {
    std::string line = "message box: " + caption + ": ";
    for (char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    line += '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    return FirstAnswer(buttons);
}

} // namespace

int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
               MessageBoxButtons buttons) {
    if (NoDisplay()) {
        return WriteLine(text, caption, buttons);
    }
    // GTK's dialog on the window's own thread: it works wherever the
    // desktop does, where SDL's own box needs the X server's core fonts.
    if (detail::OnWindowThread()) {
        const WindowHandle above = IsWindow(owner) ? owner : GetMainWindow();
        const int answer =
            ShowGtkMessageBox(NativeWindowId(above), text, caption, static_cast<int>(buttons));
        if (answer != 0) {
            return answer;
        }
    }
    SDL_MessageBoxButtonData data[2]{};
    int count = 1;
    switch (buttons) {
    case MessageBoxButtons::Ok:
        data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                       SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                   MessageBoxAnswer::Ok, "OK"};
        break;
    case MessageBoxButtons::OkCancel:
        data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, MessageBoxAnswer::Ok, "OK"};
        data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, MessageBoxAnswer::Cancel, "Cancel"};
        count = 2;
        break;
    case MessageBoxButtons::YesNo:
        data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, MessageBoxAnswer::Yes, "Yes"};
        data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, MessageBoxAnswer::No, "No"};
        count = 2;
        break;
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    // Only the window's own thread may hand its window to SDL.
    box.window = IsWindow(owner) && detail::OnWindowThread() ? owner->sdl : nullptr;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = count;
    box.buttons = data;
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        return WriteLine(text, caption, buttons);
    }
    if (answer <= 0) { // closed without a button: the Escape answer
        return data[count - 1].buttonid;
    }
    return answer;
}

} // namespace platform
