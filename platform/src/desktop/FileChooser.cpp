/*
 * Shows a GTK open or save chooser without blocking and lets the caller poll it from its own loop.
 * Show builds and presents the dialog and returns at once. Each Poll drains pending GTK events,
 * during which OnResponse records the outcome in the shared Impl. ChosenPath then gives the file
 * when the state is Chosen. The dialog is only hidden when it answers; it is destroyed with the
 * FileChooser, which also releases the wrapped owner window.
 */
#include "platform/FileChooser.h"

#include "platform/Gtk.h"

#include <gtk/gtk.h>

#include <algorithm>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace platform {

// Shared by the FileChooser and the response handler, which gets a pointer to it as signal data;
// state starts Open and leaves it once.
struct FileChooser::Impl {
    GtkWidget* dialog = nullptr;
    GdkWindow* owner = nullptr;
    State state = State::Open;
    std::string path;
};

namespace {

// Dispatches only what is already queued and never waits for new events.
void HandleEvents() {
    while (gtk_events_pending()) {
        gtk_main_iteration_do(FALSE);
    }
}

void OnResponse(GtkDialog* dialog, gint response, gpointer data) {
    auto* impl = static_cast<FileChooser::Impl*>(data);
    // Only the first response counts; later ones leave the recorded outcome alone.
    if (impl->state != FileChooser::State::Open) {
        return;
    }
    // Cancelled is set first so that an accept without a local filename also counts as a cancel.
    impl->state = FileChooser::State::Cancelled;
    if (response == GTK_RESPONSE_ACCEPT) {
        if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            impl->path = name;
            impl->state = FileChooser::State::Chosen;
            g_free(name);
        }
    }
    // Hidden, not destroyed: the widget stays alive until the destructor.
    gtk_widget_hide(GTK_WIDGET(dialog));
}

// Windows-style "*.*" means every file, also those without a dot.
std::string GlobFor(const std::string& pattern) {
    return pattern == "*.*" ? "*" : pattern;
}

// Only on X11 with a non-zero owner id; the wrapped owner window gets its reference released in
// the destructor.
void KeepAboveOwner(FileChooser::Impl& impl, std::uint64_t ownerWindow) {
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    if (ownerWindow == 0 || display == nullptr || !GDK_IS_X11_DISPLAY(display)) {
        return;
    }
    impl.owner =
        gdk_x11_window_foreign_new_for_display(display, static_cast<::Window>(ownerWindow));
    if (impl.owner != nullptr) {
        // Realizing creates the dialog's GdkWindow, which must exist before it can be made
        // transient.
        gtk_widget_realize(impl.dialog);
        gdk_window_set_transient_for(gtk_widget_get_window(impl.dialog), impl.owner);
    }
#else
    (void)impl;
    (void)ownerWindow;
#endif
}

// A comfortable size that leaves the game around it, also on small screens.
void FitToScreen(GtkWindow* window) {
    // Example: a 1024x600 work area gives min(800, 819) = 800 by min(560, 480) = 480, placed 112
    // pixels in from the area's left and 60 down from its top.
    int width = 800;
    int height = 560;
    GdkRectangle area{0, 0, 0, 0};
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
    if (monitor == nullptr && display != nullptr) {
        monitor = gdk_display_get_monitor(display, 0);
    }
    if (monitor != nullptr) {
        gdk_monitor_get_workarea(monitor, &area);
        width = std::min(width, area.width * 4 / 5);
        height = std::min(height, area.height * 4 / 5);
    }
    gtk_window_set_default_size(window, width, height);
    // The chooser sizes itself from its own settings once it is mapped.
    gtk_window_resize(window, width, height);
    if (area.width > 0 && area.height > 0) {
        gtk_window_move(window, area.x + (area.width - width) / 2,
                        area.y + (area.height - height) / 2);
    }
}

} // namespace

// Returns null when GTK cannot start or the dialog cannot be made; otherwise the chooser is
// already on screen.
std::unique_ptr<FileChooser> FileChooser::Show(const FileChooserOptions& options) {
    if (!EnsureGtk()) {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    const GtkFileChooserAction action =
        options.open ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SAVE;
    impl->dialog = gtk_file_chooser_dialog_new(
        options.title.c_str(), nullptr, action, "_Cancel", GTK_RESPONSE_CANCEL,
        options.open ? "_Open" : "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    if (impl->dialog == nullptr) {
        return nullptr;
    }
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(impl->dialog);
    gtk_dialog_set_default_response(GTK_DIALOG(impl->dialog), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
    for (const FileChooserFilter& each : options.filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, each.description.c_str());
        gtk_file_filter_add_pattern(filter, GlobFor(each.pattern).c_str());
        gtk_file_chooser_add_filter(chooser, filter); // the chooser owns it
    }
    if (!options.folder.empty()) {
        gtk_file_chooser_set_current_folder(chooser, options.folder.c_str());
    }
    if (!options.open) {
        // Always a name of our own: an empty field gets the only entry of the
        // folder completed into it (a folder's name with a "/").
        gtk_file_chooser_set_current_name(chooser, options.name.c_str());
    }
    // The pointer stays valid because the heap Impl is moved, not copied, into the returned
    // FileChooser.
    g_signal_connect(impl->dialog, "response", G_CALLBACK(OnResponse), impl.get());
    // Escape or the window's close button: the dialog answers Cancel and
    // stays ours to destroy.
    g_signal_connect(impl->dialog, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    KeepAboveOwner(*impl, options.ownerWindow);
    gtk_window_set_position(GTK_WINDOW(impl->dialog), GTK_WIN_POS_CENTER);
    gtk_widget_show(impl->dialog);
    // Sized after showing, because the chooser applies its own saved size when mapped.
    FitToScreen(GTK_WINDOW(impl->dialog));
    gtk_window_present(GTK_WINDOW(impl->dialog));
    // Lets the window appear before control goes back to the caller.
    HandleEvents();
    return std::unique_ptr<FileChooser>(new FileChooser(std::move(impl)));
}

FileChooser::FileChooser(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

// Draining after destroy lets the window actually vanish even if the caller polls no more.
FileChooser::~FileChooser() {
    if (impl->dialog != nullptr) {
        gtk_widget_destroy(impl->dialog);
        HandleEvents();
    }
    if (impl->owner != nullptr) {
        g_object_unref(impl->owner);
    }
}

// Must be called repeatedly; the state changes only while events are handled here.
FileChooser::State FileChooser::Poll() {
    HandleEvents();
    return impl->state;
}

// Holds a path only when Poll has returned Chosen; otherwise it is empty.
const std::string& FileChooser::ChosenPath() const {
    return impl->path;
}

} // namespace platform
