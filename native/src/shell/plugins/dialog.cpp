// Plugin "dialog": native message, question and file dialogs. The page's alert and confirm use
// the browser engine's own GTK dialogs, which block the calling script until answered.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/plugins/plugin_support.hpp"
#include "shell/plugins/plugins.hpp"

namespace kestrova::shell {
using nlohmann::json;

namespace {

std::string text_of(const json& args, const char* key, const std::string& fallback = "") {
    return text_arg(args, key).value_or(fallback);
}

GtkWindow* parent_of(AppHandle& app) { return main_gtk_window(app); }

GtkMessageType kind_of(const json& args) {
    std::string kind = text_of(args, "kind", "info");
    if (kind == "warning") return GTK_MESSAGE_WARNING;
    if (kind == "error") return GTK_MESSAGE_ERROR;
    return GTK_MESSAGE_INFO;
}

// Message, ask and confirm; true when the user chose the affirmative button.
bool message_box(AppHandle& app, const json& args, bool question, const char* yes, const char* no) {
    GtkWidget* d = gtk_message_dialog_new(parent_of(app), GTK_DIALOG_MODAL, kind_of(args), GTK_BUTTONS_NONE, "%s",
                                          text_of(args, "message").c_str());
    gtk_window_set_title(GTK_WINDOW(d), text_of(args, "title", "Kestrova").c_str());
    if (question) gtk_dialog_add_button(GTK_DIALOG(d), text_of(args, "cancelButtonLabel", no).c_str(), GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(d), text_of(args, "okButtonLabel", yes).c_str(), GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_OK);
    int response = gtk_dialog_run(GTK_DIALOG(d));
    gtk_widget_destroy(d);
    return response == GTK_RESPONSE_OK;
}

void add_filters(GtkFileChooser* chooser, const json& args) {
    auto it = args.find("filters");
    if (it == args.end() || !it->is_array()) return;
    for (const auto& f : *it) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, text_of(f, "name", "Files").c_str());
        if (auto ext = f.find("extensions"); ext != f.end() && ext->is_array())
            for (const auto& e : *ext)
                if (e.is_string()) gtk_file_filter_add_pattern(filter, ("*." + e.get<std::string>()).c_str());
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

json file_dialog(AppHandle& app, const json& args, bool save) {
    const json options = args.contains("options") && args["options"].is_object() ? args["options"] : args;
    bool directory = options.value("directory", false);
    bool multiple = !save && options.value("multiple", false);
    GtkFileChooserAction action = save ? GTK_FILE_CHOOSER_ACTION_SAVE
                                       : directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(text_of(options, "title", save ? "Save" : "Open").c_str(),
                                                                parent_of(app), action, nullptr, nullptr);
    GtkFileChooser* fc = GTK_FILE_CHOOSER(chooser);
    gtk_file_chooser_set_select_multiple(fc, multiple);
    if (save) gtk_file_chooser_set_do_overwrite_confirmation(fc, TRUE);
    std::string def = text_of(options, "defaultPath");
    if (!def.empty()) {
        if (save) gtk_file_chooser_set_current_name(fc, std::filesystem::path(def).filename().c_str());
        auto folder = std::filesystem::path(def).parent_path();
        if (!folder.empty()) gtk_file_chooser_set_current_folder(fc, folder.c_str());
    }
    add_filters(fc, options);
    json result = nullptr;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        if (multiple) {
            result = json::array();
            GSList* files = gtk_file_chooser_get_filenames(fc);
            for (GSList* f = files; f; f = f->next) {
                result.push_back(static_cast<char*>(f->data));
                g_free(f->data);
            }
            g_slist_free(files);
        } else if (char* name = gtk_file_chooser_get_filename(fc)) {
            result = name;
            g_free(name);
        }
    }
    g_object_unref(chooser);
    return result;
}

}  // namespace

PluginRegistration dialog_plugin() {
    PluginRegistration reg;
    reg.name = "dialog";
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        const std::string& c = call.command;
        if (c == "message") {
            message_box(call.app, call.args, false, "OK", "");
            return Result<json>(json("Ok"));
        }
        if (c == "ask") return Result<json>(json(message_box(call.app, call.args, true, "Yes", "No")));
        if (c == "confirm") return Result<json>(json(message_box(call.app, call.args, true, "OK", "Cancel")));
        if (c == "open") return Result<json>(file_dialog(call.app, call.args, false));
        if (c == "save") return Result<json>(file_dialog(call.app, call.args, true));
        return std::nullopt;
    };
    return reg;
}

}  // namespace kestrova::shell
