#include "platform/GtkMessageBox.h"

#include "platform/Gtk.h"
#include "platform/MessageBox.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <chrono>
#include <thread>

namespace platform {

namespace {

struct Answer {
    bool given = false;
    int response = GTK_RESPONSE_NONE;
};

void OnResponse(GtkDialog*, gint response, gpointer data) {
    auto* answer = static_cast<Answer*>(data);
    answer->given = true;
    answer->response = response;
}

// The dialog stays above the game's window, like a box its owner opened.
GdkWindow* KeepAbove(GtkWidget* dialog, std::uint64_t ownerWindow) {
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    if (ownerWindow == 0 || display == nullptr || !GDK_IS_X11_DISPLAY(display)) {
        return nullptr;
    }
    GdkWindow* owner =
        gdk_x11_window_foreign_new_for_display(display, static_cast<::Window>(ownerWindow));
    if (owner != nullptr) {
        gtk_widget_realize(dialog);
        gdk_window_set_transient_for(gtk_widget_get_window(dialog), owner);
    }
    return owner;
#else
    (void)dialog;
    (void)ownerWindow;
    return nullptr;
#endif
}

} // namespace

int ShowGtkMessageBox(std::uint64_t ownerWindow, const std::string& text,
                      const std::string& caption, int buttons) {
    if (!EnsureGtk()) {
        return 0;
    }
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO,
                                               GTK_BUTTONS_NONE, "%s", text.c_str());
    if (dialog == nullptr) {
        return 0;
    }
    int first = MessageBoxAnswer::Ok;
    int escape = MessageBoxAnswer::Ok;
    switch (buttons) {
    case 1:
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_OK", MessageBoxAnswer::Ok, "_Cancel",
                               MessageBoxAnswer::Cancel, nullptr);
        escape = MessageBoxAnswer::Cancel;
        break;
    case 2:
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Yes", MessageBoxAnswer::Yes, "_No",
                               MessageBoxAnswer::No, nullptr);
        first = MessageBoxAnswer::Yes;
        escape = MessageBoxAnswer::No;
        break;
    default:
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", MessageBoxAnswer::Ok);
        break;
    }
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), first);
    gtk_window_set_title(GTK_WINDOW(dialog), caption.c_str());
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    Answer answer;
    g_signal_connect(dialog, "response", G_CALLBACK(OnResponse), &answer);
    // Escape or the close box: the box answers and stays ours to destroy.
    g_signal_connect(dialog, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    GdkWindow* owner = KeepAbove(dialog, ownerWindow);
    gtk_widget_show_all(dialog);
    gtk_window_present(GTK_WINDOW(dialog));
    // Modal: the caller waits for the answer. The game's frames go on
    // meanwhile; they are drawn on the render thread.
    while (!answer.given) {
        while (gtk_events_pending()) {
            gtk_main_iteration_do(FALSE);
        }
        if (!answer.given) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    gtk_widget_destroy(dialog);
    while (gtk_events_pending()) {
        gtk_main_iteration_do(FALSE);
    }
    if (owner != nullptr) {
        g_object_unref(owner);
    }
    // Closed without a button (Escape, the window's close box): the
    // Escape answer, as the window layer's other boxes give it.
    return answer.response > 0 ? answer.response : escape;
}

} // namespace platform
