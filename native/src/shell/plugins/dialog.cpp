// Plugin "dialog": native message, question and file dialogs. The page's alert and confirm use
// the browser engine's own GTK dialogs, which block the calling script until answered.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "bridge/args.hpp"
#include "shell/plugins/plugin_support.hpp"
#include "shell/plugins/plugins.hpp"

namespace kestrova::shell {
using nlohmann::json;

namespace {

// Null without a main web view; GTK then opens the dialog with no parent window.
GtkWindow* parent_of(AppHandle& app) { return main_gtk_window(app); }

// Filled by message_options and read by message_box. cancel is bound for every command but only
// shown for questions.
struct MessageOptions {
    std::string message, title, ok, cancel;
    GtkMessageType kind = GTK_MESSAGE_INFO;
};

// Bound before any dialog opens, so a wrong type is refused instead of shown as a blank.
Result<MessageOptions> message_options(const ArgBinder& args, const char* yes, const char* no) {
    MessageOptions o;
    struct Text {
        const char* key;
        // Refers to a field of o, so the loop's assignment fills the option itself although the
        // table entries are const.
        std::string& into;
        const char* fallback;
    };
    for (const Text& t : {Text{"message", o.message, ""}, Text{"title", o.title, "Kestrova"},
                          Text{"okButtonLabel", o.ok, yes}, Text{"cancelButtonLabel", o.cancel, no}}) {
        // Two layers: the result fails on a wrong type, while the optional inside is empty for an
        // absent key and takes the fallback.
        auto v = args.optional_text(t.key);
        if (!v) return v.error();
        t.into = v.value().value_or(t.fallback);
    }
    auto kind = args.optional_text("kind");
    if (!kind) return kind.error();
    // Absent or unknown kinds match neither test and keep the info icon.
    if (kind.value() == "warning") o.kind = GTK_MESSAGE_WARNING;
    if (kind.value() == "error") o.kind = GTK_MESSAGE_ERROR;
    return o;
}

// Message, ask and confirm; true when the user chose the affirmative button.
Result<bool> message_box(const PluginCall& call, bool question, const char* yes, const char* no) {
    auto bound = message_options(args_of(call), yes, no);
    if (!bound) return bound.error();
    const MessageOptions& o = bound.value();
    // The text goes through "%s" so that percent signs in a page's message are not read as format
    // directives. GTK's stock buttons are left out because the labels come from the options.
    GtkWidget* d = gtk_message_dialog_new(parent_of(call.app), GTK_DIALOG_MODAL, o.kind, GTK_BUTTONS_NONE, "%s",
                                          o.message.c_str());
    gtk_window_set_title(GTK_WINDOW(d), o.title.c_str());
    if (question) gtk_dialog_add_button(GTK_DIALOG(d), o.cancel.c_str(), GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(d), o.ok.c_str(), GTK_RESPONSE_OK);
    // Pressing Enter gives the affirmative answer unless another button has the focus.
    gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_OK);
    // Runs a nested main loop until the user answers, so other GTK events are still handled
    // meanwhile. Closing the window gives a different response from OK and so counts as false.
    int response = gtk_dialog_run(GTK_DIALOG(d));
    // gtk_dialog_run leaves the dialog alive, so it has to be destroyed here.
    gtk_widget_destroy(d);
    return response == GTK_RESPONSE_OK;
}

// Reads the raw JSON instead of a binder: a filter list, name or extension of the wrong type is
// passed over, not refused as in file_options.
void add_filters(GtkFileChooser* chooser, const json& options) {
    auto it = options.find("filters");
    if (it == options.end() || !it->is_array()) return;
    for (const auto& f : *it) {
        GtkFileFilter* filter = gtk_file_filter_new();
        auto name = f.find("name");
        gtk_file_filter_set_name(filter, name != f.end() && name->is_string() ? name->get_ref<const std::string&>().c_str()
                                                                              : "Files");
        if (auto ext = f.find("extensions"); ext != f.end() && ext->is_array())
            for (const auto& e : *ext)
                if (e.is_string()) gtk_file_filter_add_pattern(filter, ("*." + e.get<std::string>()).c_str());
        // The chooser takes over the filter's floating reference, so there is no unref here.
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

struct FileOptions {
    bool directory = false, multiple = false;
    std::string title, default_path;
};

// The options sit under "options" or, from older pages, at the top level.
Result<FileOptions> file_options(const ArgBinder& options, bool save) {
    FileOptions o;
    auto directory = options.optional_bool("directory");
    if (!directory) return directory.error();
    auto multiple = options.optional_bool("multiple");
    if (!multiple) return multiple.error();
    auto title = options.optional_text("title");
    if (!title) return title.error();
    auto def = options.optional_text("defaultPath");
    if (!def) return def.error();
    o.directory = directory.value().value_or(false);
    // A save names one target, so multiple is dropped and the result stays a single path.
    o.multiple = !save && multiple.value().value_or(false);
    o.title = title.value().value_or(save ? "Save" : "Open");
    o.default_path = def.value().value_or("");
    return o;
}

// Answers null when the user cancels, an array of paths when multiple is in force, and otherwise
// one path string.
Result<json> file_dialog(const PluginCall& call, bool save) {
    // A null "options" counts as absent and the top level is used. The contains test must come
    // before the lookup, because operator[] on a const object requires the key to exist.
    const bool nested = call.args.is_object() && call.args.contains("options") && !call.args["options"].is_null();
    auto nested_options = nested ? args_of(call).object("options") : Result<ArgBinder>(args_of(call));
    if (!nested_options) return nested_options.error();
    auto bound = file_options(nested_options.value(), save);
    if (!bound) return bound.error();
    const FileOptions& o = bound.value();
    // Must pick the same object as the binder above, so that the filters come from where the other
    // options were read.
    const json& options = nested ? call.args["options"] : call.args;
    // Save takes precedence: directory set to true changes the action only for an open dialog.
    GtkFileChooserAction action = save ? GTK_FILE_CHOOSER_ACTION_SAVE
                                  : o.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
    // The two null labels leave the buttons with GTK's default texts.
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(o.title.c_str(), parent_of(call.app), action, nullptr, nullptr);
    GtkFileChooser* fc = GTK_FILE_CHOOSER(chooser);
    gtk_file_chooser_set_select_multiple(fc, o.multiple);
    if (save) gtk_file_chooser_set_do_overwrite_confirmation(fc, TRUE);
    if (!o.default_path.empty()) {
        // For a save, "/data/out/report.pdf" suggests the name "report.pdf" and starts in
        // "/data/out". A bare "report.pdf" has an empty parent path, so the start folder is left
        // alone.
        if (save) gtk_file_chooser_set_current_name(fc, std::filesystem::path(o.default_path).filename().c_str());
        auto folder = std::filesystem::path(o.default_path).parent_path();
        if (!folder.empty()) gtk_file_chooser_set_current_folder(fc, folder.c_str());
    }
    add_filters(fc, options);
    json result = nullptr;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        if (o.multiple) {
            result = json::array();
            GSList* files = gtk_file_chooser_get_filenames(fc);
            for (GSList* f = files; f; f = f->next) {
                // push_back copies the string into the JSON value, so the name can be freed right
                // after. The caller owns both the strings and the list nodes, which are released
                // after the loop.
                result.push_back(static_cast<char*>(f->data));
                g_free(f->data);
            }
            g_slist_free(files);
        } else if (char* name = gtk_file_chooser_get_filename(fc)) {
            result = name;
            g_free(name);
        }
    }
    // The native chooser is a plain GObject, not a widget, so it is released with an unref instead
    // of gtk_widget_destroy.
    g_object_unref(chooser);
    return result;
}

Result<json> answer(const Result<bool>& chosen) {
    if (!chosen) return chosen.error();
    return json(chosen.value());
}

}  // namespace

PluginRegistration dialog_plugin() {
    PluginRegistration reg;
    reg.name = "dialog";
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        const std::string& c = call.command;
        if (c == "message") {
            // Only a binding error matters here; the page gets "Ok" whether the user pressed the
            // button or closed the window. The empty cancel label never appears because question
            // is false.
            auto shown = message_box(call, false, "OK", "");
            if (!shown) return Result<json>(shown.error());
            return Result<json>(json("Ok"));
        }
        if (c == "ask") return answer(message_box(call, true, "Yes", "No"));
        if (c == "confirm") return answer(message_box(call, true, "OK", "Cancel"));
        if (c == "open") return file_dialog(call, false);
        if (c == "save") return file_dialog(call, true);
        // An empty optional, unlike an error result, says that the command is not one of this
        // plugin's.
        return std::nullopt;
    };
    return reg;
}

}  // namespace kestrova::shell
