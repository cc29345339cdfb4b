#include "platform/Gtk.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#endif

#include <mutex>

namespace platform {

bool EnsureGtk() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        // GTK would switch the whole process to the user's locale; number
        // formats in the files we read and write must stay the C locale's.
        gtk_disable_setlocale();
#ifdef GDK_WINDOWING_X11
        // GTK puts its own handler of a broken X connection in place; the
        // window system's (see OpenDisplay) stays.
        const XIOErrorHandler before = XSetIOErrorHandler(nullptr);
        XSetIOErrorHandler(before);
        started = gtk_init_check(nullptr, nullptr) != FALSE;
        XSetIOErrorHandler(before);
#else
        started = gtk_init_check(nullptr, nullptr) != FALSE;
#endif
    });
    return started;
}

} // namespace platform
