/*
 * Runs setup pages described by dialog templates as modal GTK windows, plus message boxes and a
 * folder chooser, behind the DialogBackend interface. A GtkPage builds a window with a fixed
 * layout, converts template dialog units to pixels from the measured dialog font, and places a
 * widget per control above a drawing area that paints pictures. GTK signals reach the page's
 * PageHandler as init, command, edit-change, cancel, timer and system-command calls; the handler
 * ends the page through End, which leaves the nested main loop started by Run. Child pages,
 * messages and folder choosers become transient for the owner's window when the owner is a
 * GtkPage.
 */
#include "platform/DialogPages.h"
#include "platform/Files.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace platform {

namespace {
// Pages use one small dialog font, as dialog templates expect; dialog units
// are converted to pixels from its average character width and height.
constexpr const char* kPageStyle =
    "window.setup-page, window.setup-page * { font: 9pt Sans; }"
    "window.setup-page button { padding: 0 6px; min-height: 0; min-width: 0; }"
    "window.setup-page entry { padding: 0 3px; min-height: 0; }"
    "window.setup-page checkbutton { padding: 0; min-height: 0; }"
    "window.setup-page checkbutton check { margin: 0 4px 0 0; }"
    "window.setup-page frame > border { border-radius: 0; }";

// Pixel size of one average character of the dialog font; the defaults stay when the font cannot
// be measured.
struct BaseUnits {
    int x = 6;
    int y = 13;
};

// The 52 letters are twice the alphabet, so width / 26 is twice the average width and (width / 26
// + 1) / 2 rounds it: a 312-pixel run gives (12 + 1) / 2 = 6. The layout's height is one line's
// height.
BaseUnits MeasureDialogFont(GtkWidget* widget) {
    PangoLayout* layout = gtk_widget_create_pango_layout(
        widget, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    BaseUnits units;
    if (width > 0 && height > 0) {
        units.x = (width / 26 + 1) / 2;
        units.y = height;
    }
    return units;
}

// "&" marks a mnemonic and "&&" is a plain "&"; GTK writes "_" and "__".
std::string Mnemonic(const std::string& text) {
    // Example: "&Save && Quit_" becomes "_Save & Quit__"; a lone "&" at the end becomes "_".
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            } else {
                out += '_';
            }
        } else if (text[i] == '_') {
            out += "__";
        } else {
            out += text[i];
        }
    }
    return out;
}

// Added once for the whole screen; the rules reach only windows carrying the setup-page style
// class.
void InstallStyle() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kPageStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen keeps its own reference to the provider, so this one can be dropped.
    g_object_unref(css);
}

// Declared ahead because the GtkPage constructor uses it before GtkPage is complete.
GtkWindow* WindowOf(DialogPage* page);

// One template page as a modal top-level window; its handler is called from GTK signals only while
// the page has not ended.
class GtkPage final : public DialogPage {
public:
    GtkPage(const DialogTemplate& dialog, PageHandler& handler, DialogPage* owner)
        : dialog_(dialog), handler_(handler) {
        InstallStyle();
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_style_context_add_class(gtk_widget_get_style_context(window_), "setup-page");
        gtk_window_set_title(GTK_WINDOW(window_), dialog.title.c_str());
        gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
        gtk_window_set_modal(GTK_WINDOW(window_), TRUE);
        // A null owner, or one that is not a GtkPage, centres the page on the screen instead.
        if (GtkWindow* parent = WindowOf(owner)) {
            gtk_window_set_transient_for(GTK_WINDOW(window_), parent);
            gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER_ON_PARENT);
        } else {
            gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
        }
        // Measured on this window so the page's style class and font apply.
        units_ = MeasureDialogFont(window_);
        fixed_ = gtk_fixed_new();
        gtk_container_add(GTK_CONTAINER(window_), fixed_);
        gtk_widget_set_size_request(fixed_, X(dialog.width), Y(dialog.height));

        // The pictures are painted on a layer under the controls.
        canvas_ = gtk_drawing_area_new();
        // The canvas covers the whole page and is put first, so controls drawn after it lie on
        // top.
        gtk_widget_set_size_request(canvas_, X(dialog.width), Y(dialog.height));
        gtk_widget_add_events(canvas_, GDK_BUTTON_PRESS_MASK);
        gtk_fixed_put(GTK_FIXED(fixed_), canvas_, 0, 0);
        g_signal_connect(canvas_, "draw", G_CALLBACK(&GtkPage::OnDraw), this);
        // Presses reach the canvas only where no control covers the page.
        g_signal_connect(canvas_, "button-press-event", G_CALLBACK(&GtkPage::OnCanvasButton), this);

        for (const ControlTemplate& control : dialog.controls) {
            AddControl(control);
        }
        g_signal_connect(window_, "delete-event", G_CALLBACK(&GtkPage::OnDelete), this);
        g_signal_connect(window_, "key-press-event", G_CALLBACK(&GtkPage::OnKey), this);
    }

    ~GtkPage() override {
        // Removing a source also deletes its TimerTick through FreeTick.
        for (auto& [id, source] : timers_) {
            g_source_remove(source);
        }
        for (auto& picture : pictures_) {
            g_object_unref(picture.pixbuf);
        }
        if (icon_ != nullptr) {
            g_object_unref(icon_);
        }
        if (menu_ != nullptr) {
            gtk_widget_destroy(menu_);
        }
        // The window owns all child widgets; draining afterwards lets it disappear before a caller
        // continues.
        gtk_widget_destroy(window_);
        while (gtk_events_pending()) {
            gtk_main_iteration_do(FALSE);
        }
    }

    // OnInit may already call End; then the page is never shown and its result returns at once.
    // Otherwise this blocks in a nested main loop until End quits it.
    int Run() {
        handler_.OnInit(*this);
        if (ended_) {
            return result_;
        }
        gtk_widget_show(fixed_);
        gtk_widget_show(canvas_);
        gtk_widget_show(window_);
        running_ = true;
        gtk_main();
        running_ = false;
        return result_;
    }

    GtkWindow* Window() const { return GTK_WINDOW(window_); }

    void SetTitle(const std::string& title) override {
        gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
    }

    // Unknown ids are ignored; the text is stored for every kind, and kinds without a visible text
    // keep only the stored copy.
    void SetText(int id, const std::string& text) override {
        auto it = controls_.find(id);
        if (it == controls_.end()) {
            return;
        }
        Control& control = it->second;
        control.text = text;
        switch (control.kind) {
        case ControlKind::Button:
        case ControlKind::DefaultButton:
        case ControlKind::CheckBox:
            gtk_button_set_label(GTK_BUTTON(control.widget), Mnemonic(text).c_str());
            gtk_button_set_use_underline(GTK_BUTTON(control.widget), TRUE);
            // Applied again to whatever label the button now holds.
            KeepLabelInside(control.widget);
            break;
        case ControlKind::Edit:
        case ControlKind::ReadOnlyEdit:
            // A program's own change is no EN_CHANGE the handler must see.
            settingText_ = true;
            gtk_entry_set_text(GTK_ENTRY(control.widget), text.c_str());
            settingText_ = false;
            break;
        case ControlKind::Static:
            gtk_label_set_text(GTK_LABEL(control.widget), text.c_str());
            break;
        case ControlKind::GroupBox:
            gtk_frame_set_label(GTK_FRAME(control.widget), text.c_str());
            break;
        default:
            break;
        }
    }

    // Entries answer with what is in the widget now, since the user may have typed; other controls
    // answer with the last text set.
    std::string Text(int id) const override {
        auto it = controls_.find(id);
        if (it == controls_.end()) {
            return {};
        }
        if (GTK_IS_ENTRY(it->second.widget)) {
            return gtk_entry_get_text(GTK_ENTRY(it->second.widget));
        }
        return it->second.text;
    }

    void SetChecked(int id, bool checked) override {
        auto it = controls_.find(id);
        if (it != controls_.end() && GTK_IS_TOGGLE_BUTTON(it->second.widget)) {
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(it->second.widget), checked);
        }
    }

    bool IsChecked(int id) const override {
        auto it = controls_.find(id);
        return it != controls_.end() && GTK_IS_TOGGLE_BUTTON(it->second.widget) &&
               gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(it->second.widget));
    }

    // Resets the bar to empty; it suits any control but only progress bars show it.
    void SetProgressRange(int id, int maximum) override {
        auto it = controls_.find(id);
        if (it != controls_.end()) {
            it->second.progressMaximum = maximum;
            it->second.progress = 0;
            UpdateProgress(it->second);
        }
    }

    void StepProgress(int id) override {
        auto it = controls_.find(id);
        if (it != controls_.end()) {
            Control& control = it->second;
            // Steps wrap past the maximum: with a maximum of 3 the bar goes 0, 1, 2, 3, 0.
            control.progress =
                control.progress + 1 > control.progressMaximum ? 0 : control.progress + 1;
            UpdateProgress(control);
        }
    }

    // x and y are canvas pixels, not dialog units. The page owns the loaded image until it is
    // destroyed; a file that cannot be loaded adds nothing and answers false.
    bool AddPicture(int x, int y, const std::string& file) override {
        if (file.empty()) {
            return false;
        }
        GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
        if (pixbuf == nullptr) {
            return false;
        }
        pictures_.push_back({x, y, pixbuf});
        gtk_widget_queue_draw(canvas_);
        return true;
    }

    void SetIcon(const std::string& file) override {
        // A file that fails to load leaves the current icon in place.
        GdkPixbuf* icon = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
        if (icon == nullptr) {
            return;
        }
        if (icon_ != nullptr) {
            g_object_unref(icon_);
        }
        icon_ = icon;
        gtk_window_set_icon(GTK_WINDOW(window_), icon_);
        // Every Icon control shows the page icon.
        for (auto& [id, control] : controls_) {
            if (control.kind == ControlKind::Icon) {
                gtk_image_set_from_pixbuf(GTK_IMAGE(control.widget), icon_);
            }
        }
    }

    void AddSystemMenuItem(const std::string& text, int command) override {
        // The menu is made on first use and opens on a right click on the page or on Alt+Space.
        if (menu_ == nullptr) {
            menu_ = gtk_menu_new();
            gtk_menu_attach_to_widget(GTK_MENU(menu_), window_, nullptr);
        }
        GtkWidget* item = gtk_menu_item_new_with_mnemonic(Mnemonic(text).c_str());
        // The command rides on the item itself and is read back in OnMenuItem.
        g_object_set_data(G_OBJECT(item), "command", GINT_TO_POINTER(command));
        g_signal_connect(item, "activate", G_CALLBACK(&GtkPage::OnMenuItem), this);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu_), item);
        gtk_widget_show(item);
    }

    bool StartTimer(int id, int milliseconds) override {
        // Starting an id that already runs replaces its timer rather than adding a second one.
        StopTimer(id);
        // Freed by FreeTick when the source is removed, not here.
        auto* tick = new TimerTick{this, id};
        guint source = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(milliseconds),
                                          &GtkPage::OnTimerTick, tick, &GtkPage::FreeTick);
        timers_[id] = source;
        // The id is recorded even when no source was made, and false is answered then.
        return source != 0;
    }

    void StopTimer(int id) override {
        auto it = timers_.find(id);
        if (it != timers_.end()) {
            g_source_remove(it->second);
            timers_.erase(it);
        }
    }

    // Lets a handler keep the page responsive during long work inside a callback.
    void Pump() override {
        while (gtk_events_pending()) {
            gtk_main_iteration_do(FALSE);
        }
    }

    // Only the first End counts; later results are ignored. Before Run enters its loop there is
    // nothing to quit, and Run checks ended_ itself.
    void End(int result) override {
        if (ended_) {
            return;
        }
        ended_ = true;
        result_ = result;
        if (running_) {
            gtk_main_quit();
        }
    }

    // Blocks until the child ends; the child is transient for this page and is destroyed on
    // return.
    int RunChild(const DialogTemplate& dialog, PageHandler& handler) override {
        GtkPage child(dialog, handler, this);
        return child.Run();
    }

    MessageAnswer Message(const std::string& text, const std::string& caption,
                          MessageButtons buttons) override;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startFolder) override;

private:
    // progress and progressMaximum are used only by progress bars.
    struct Control {
        ControlKind kind;
        GtkWidget* widget;
        std::string text;
        int progress = 0;
        int progressMaximum = 100;
    };
    struct Picture {
        int x;
        int y;
        GdkPixbuf* pixbuf;
    };
    // Heap data for one timer source, so the static tick callback knows the page and the id.
    struct TimerTick {
        GtkPage* page;
        int id;
    };

    // A text longer than its control ends in "..." rather than growing the
    // control over its neighbours or out of the page.
    static void KeepLabelInside(GtkWidget* button) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(button));
        if (child != nullptr && GTK_IS_LABEL(child)) {
            gtk_label_set_ellipsize(GTK_LABEL(child), PANGO_ELLIPSIZE_END);
        }
    }

    // Dialog units are a quarter of the average character width across and an eighth of the line
    // height down: with 6 and 13 pixels, 50 units across are 75 pixels and 14 units down are 182 /
    // 8 = 22.
    int X(int units) const { return units * units_.x / 4; }
    int Y(int units) const { return units * units_.y / 8; }

    void AddControl(const ControlTemplate& control) {
        GtkWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::Button:
        case ControlKind::DefaultButton:
            // Only buttons and edits carry a control id; check boxes report nothing when toggled
            // and are read through IsChecked.
            widget = gtk_button_new_with_mnemonic(Mnemonic(control.text).c_str());
            g_object_set_data(G_OBJECT(widget), "control", GINT_TO_POINTER(control.id));
            g_signal_connect(widget, "clicked", G_CALLBACK(&GtkPage::OnClicked), this);
            KeepLabelInside(widget);
            if (control.kind == ControlKind::DefaultButton) {
                // The default button is the one that Enter in an edit activates.
                gtk_widget_set_can_default(widget, TRUE);
                gtk_window_set_default(GTK_WINDOW(window_), widget);
            }
            break;
        case ControlKind::CheckBox:
            widget = gtk_check_button_new_with_mnemonic(Mnemonic(control.text).c_str());
            KeepLabelInside(widget);
            break;
        case ControlKind::Edit:
        case ControlKind::ReadOnlyEdit:
            widget = gtk_entry_new();
            gtk_entry_set_text(GTK_ENTRY(widget), control.text.c_str());
            // One character keeps the entry's natural width from overriding the template's width.
            gtk_entry_set_width_chars(GTK_ENTRY(widget), 1);
            gtk_entry_set_activates_default(GTK_ENTRY(widget), TRUE);
            if (control.kind == ControlKind::ReadOnlyEdit) {
                gtk_editable_set_editable(GTK_EDITABLE(widget), FALSE);
            } else {
                // Read-only edits send no change calls to the handler.
                g_object_set_data(G_OBJECT(widget), "control", GINT_TO_POINTER(control.id));
                g_signal_connect(widget, "changed", G_CALLBACK(&GtkPage::OnChanged), this);
            }
            break;
        case ControlKind::Static:
            widget = gtk_label_new(control.text.c_str());
            gtk_label_set_line_wrap(GTK_LABEL(widget), TRUE);
            // Lets the template's width, not the text, decide where lines wrap.
            gtk_label_set_max_width_chars(GTK_LABEL(widget), 1);
            gtk_label_set_xalign(GTK_LABEL(widget), 0.0F);
            gtk_label_set_yalign(GTK_LABEL(widget), 0.0F);
            gtk_label_set_ellipsize(GTK_LABEL(widget), PANGO_ELLIPSIZE_END);
            // As many lines as fit the height: 24 units down with a 13-pixel line give 39 / 13 = 3
            // lines, and at least one.
            gtk_label_set_lines(GTK_LABEL(widget), std::max(1, Y(control.height) / units_.y));
            break;
        case ControlKind::GroupBox:
            widget = gtk_frame_new(control.text.c_str());
            break;
        case ControlKind::EtchedLine:
            widget = gtk_separator_new(GTK_ORIENTATION_HORIZONTAL);
            break;
        case ControlKind::ProgressBar: {
            // The bar fills the height the template gives it.
            widget = gtk_progress_bar_new();
            GtkCssProvider* css = gtk_css_provider_new();
            std::string rule = "progressbar trough, progressbar progress { min-height: " +
                               std::to_string(std::max(2, Y(control.height) - 2)) + "px; }";
            gtk_css_provider_load_from_data(css, rule.c_str(), -1, nullptr);
            // Set one level above the page style so it wins over the screen-wide rules.
            gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                           GTK_STYLE_PROVIDER(css),
                                           GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
            g_object_unref(css);
            break;
        }
        case ControlKind::Icon:
            widget = gtk_image_new();
            break;
        }
        // Etched lines take one pixel of height whatever the template says.
        int height = control.kind == ControlKind::EtchedLine ? 1 : Y(control.height);
        // Icons keep the natural size of the image they show.
        if (control.kind != ControlKind::Icon) {
            gtk_widget_set_size_request(widget, X(control.width), height);
        }
        gtk_widget_set_sensitive(widget, !control.disabled);
        gtk_fixed_put(GTK_FIXED(fixed_), widget, X(control.x), Y(control.y));
        if (!control.hidden) {
            gtk_widget_show(widget);
        }
        // The map is what every id-based call searches.
        controls_[control.id] = {control.kind, widget, control.text};
    }

    void UpdateProgress(Control& control) {
        if (GTK_IS_PROGRESS_BAR(control.widget)) {
            // A maximum of zero or less shows an empty bar rather than dividing by it.
            double fraction = control.progressMaximum > 0
                                  ? static_cast<double>(control.progress) / control.progressMaximum
                                  : 0.0;
            gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(control.widget), fraction);
        }
    }

    void ShowMenu(const GdkEvent* event) {
        if (menu_ != nullptr) {
            gtk_menu_popup_at_pointer(GTK_MENU(menu_), event);
        }
    }

    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
        auto* page = static_cast<GtkPage*>(self);
        for (const Picture& picture : page->pictures_) {
            gdk_cairo_set_source_pixbuf(cr, picture.pixbuf, picture.x, picture.y);
            cairo_paint(cr);
        }
        // FALSE lets the controls above be drawn as usual.
        return FALSE;
    }

    static gboolean OnCanvasButton(GtkWidget*, GdkEventButton* event, gpointer self) {
        // Button 3 is the right mouse button.
        if (event->button == 3) {
            static_cast<GtkPage*>(self)->ShowMenu(reinterpret_cast<GdkEvent*>(event));
            return TRUE;
        }
        return FALSE;
    }

    static void OnMenuItem(GtkMenuItem* item, gpointer self) {
        auto* page = static_cast<GtkPage*>(self);
        int command = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), "command"));
        page->handler_.OnSystemCommand(*page, command);
    }

    static void OnClicked(GtkButton* button, gpointer self) {
        auto* page = static_cast<GtkPage*>(self);
        // Events may still arrive after End before the loop returns; the ended_ checks keep them
        // from the handler.
        if (!page->ended_) {
            page->handler_.OnCommand(
                *page, GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "control")));
        }
    }

    static void OnChanged(GtkEditable* entry, gpointer self) {
        auto* page = static_cast<GtkPage*>(self);
        if (!page->settingText_ && !page->ended_) {
            page->handler_.OnEditChanged(
                *page, GPOINTER_TO_INT(g_object_get_data(G_OBJECT(entry), "control")));
        }
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
        auto* page = static_cast<GtkPage*>(self);
        if (!page->ended_) {
            page->handler_.OnCancel(*page);
        }
        // TRUE stops GTK from destroying the window; closing only asks the handler, as Escape
        // does.
        return TRUE; // the page goes when its handler ends it
    }

    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self) {
        auto* page = static_cast<GtkPage*>(self);
        if (event->keyval == GDK_KEY_Escape && !page->ended_) {
            page->handler_.OnCancel(*page);
            return TRUE;
        }
        // Alt+Space opens the page's menu, where the system menu would be.
        if (event->keyval == GDK_KEY_space && (event->state & GDK_MOD1_MASK) != 0) {
            page->ShowMenu(reinterpret_cast<GdkEvent*>(event));
            return TRUE;
        }
        return FALSE;
    }

    static gboolean OnTimerTick(gpointer data) {
        auto* tick = static_cast<TimerTick*>(data);
        if (!tick->page->ended_) {
            tick->page->handler_.OnTimer(*tick->page, tick->id);
        }
        // Repeats until StopTimer or the page's destructor removes the source.
        return G_SOURCE_CONTINUE;
    }

    static void FreeTick(gpointer data) { delete static_cast<TimerTick*>(data); }

    DialogTemplate dialog_;
    PageHandler& handler_;
    GtkWidget* window_ = nullptr;
    GtkWidget* fixed_ = nullptr;
    GtkWidget* canvas_ = nullptr;
    GtkWidget* menu_ = nullptr;
    GdkPixbuf* icon_ = nullptr;
    BaseUnits units_;
    std::map<int, Control> controls_;
    std::vector<Picture> pictures_;
    std::map<int, guint> timers_;
    bool settingText_ = false;
    bool running_ = false;
    bool ended_ = false;
    int result_ = kIdCancel;
};

// Null, or any page that is not a GtkPage, gives no window.
GtkWindow* WindowOf(DialogPage* page) {
    auto* gtkPage = dynamic_cast<GtkPage*>(page);
    return gtkPage != nullptr ? gtkPage->Window() : nullptr;
}

MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                          MessageButtons buttons, GtkWindow* owner) {
    // The text goes in through "%s", so any "%" in it is shown as written.
    GtkWidget* box = gtk_message_dialog_new(
        owner, GTK_DIALOG_MODAL,
        buttons == MessageButtons::YesNo ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO,
        buttons == MessageButtons::YesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
    // The first button is the default, as headless answers assume.
    gtk_dialog_set_default_response(
        GTK_DIALOG(box), buttons == MessageButtons::YesNo ? GTK_RESPONSE_YES : GTK_RESPONSE_OK);
    // Runs its own nested loop until the box is answered or closed.
    gint response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    while (gtk_events_pending()) {
        gtk_main_iteration_do(FALSE);
    }
    switch (response) {
    case GTK_RESPONSE_YES:
        return MessageAnswer::Yes;
    case GTK_RESPONSE_NO:
        return MessageAnswer::No;
    case GTK_RESPONSE_OK:
        return MessageAnswer::Ok;
    default:
        // Closing the box without a button counts as No for a question and as Ok otherwise.
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
}

std::optional<std::string> ShowFolderChooser(const std::string& title,
                                             const std::string& startFolder, GtkWindow* owner) {
    GtkWidget* chooser = gtk_file_chooser_dialog_new(
        title.c_str(), owner, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Cancel", GTK_RESPONSE_CANCEL,
        "_Select", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
    // Opened on the folder in question rather than on "Recent"; a base folder
    // not made yet opens on the nearest one above it.
    std::string start = startFolder;
    // Walks up through parent folders until one exists, stopping at an empty string or the root.
    while (!start.empty() && start != "/" && KindOf(start) != FileKind::Folder) {
        start = ParentFolder(start);
    }
    // No existing folder found leaves the chooser on its own starting place.
    if (!start.empty() && KindOf(start) == FileKind::Folder) {
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), start.c_str());
    }
    std::optional<std::string> folder;
    // Cancel, closing, or a choice with no local filename all give no folder.
    if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
            folder = name;
            g_free(name);
        }
    }
    gtk_widget_destroy(chooser);
    while (gtk_events_pending()) {
        gtk_main_iteration_do(FALSE);
    }
    return folder;
}

MessageAnswer GtkPage::Message(const std::string& text, const std::string& caption,
                               MessageButtons buttons) {
    return ShowMessage(text, caption, buttons, Window());
}

std::optional<std::string> GtkPage::ChooseFolder(const std::string& title,
                                                 const std::string& startFolder) {
    return ShowFolderChooser(title, startFolder, Window());
}

// The backend used when GTK is available; each call blocks until its window is answered.
class GtkDialogs final : public DialogBackend {
public:
    bool CanShowPages() const override { return true; }
    // The page lives on this stack frame and is destroyed as soon as its result is known.
    int RunPage(const DialogTemplate& dialog, PageHandler& handler, DialogPage* owner) override {
        GtkPage page(dialog, handler, owner);
        return page.Run();
    }
    MessageAnswer Message(const std::string& text, const std::string& caption,
                          MessageButtons buttons, DialogPage* owner) override {
        return ShowMessage(text, caption, buttons, WindowOf(owner));
    }
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startFolder,
                                            DialogPage* owner) override {
        return ShowFolderChooser(title, startFolder, WindowOf(owner));
    }
};
} // namespace

// Call only after EnsureGtk() answered true.
std::unique_ptr<DialogBackend> MakeGtkDialogs() {
    return std::make_unique<GtkDialogs>();
}

} // namespace platform
