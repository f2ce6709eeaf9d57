/*
 * Registers the "contactpicker" plugin and routes its three commands by name. The two contact and
 * camera commands answer directly, while saving a PDF first binds its arguments, then copies
 * through save_pdf_to_downloads and may open the result. Each failure along that path returns
 * early as the call's answer, except a failed opening, which is only logged. An unknown command
 * gives nullopt rather than an error.
 */
#include "contactpicker-plugin/lib.hpp"

#include <glib.h>
#include <gio/gio.h>

#include "bridge/args.hpp"
#include "bridge/log.hpp"
#include "contactpicker-plugin/commands.hpp"
#include "shell/plugins/plugins.hpp"

namespace kestrova::contactpicker_plugin {
using nlohmann::json;


PluginRegistration init_contactpicker_plugin() {
    PluginRegistration reg;
    reg.name = "contactpicker";
    reg.async = true;
    reg.setup = [](AppHandle&) -> Result<void> { return success(); };  // no desktop state beyond the folders
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        if (call.command == "pick_contact") return Result<json>(pick_contact());
        if (call.command == "request_camera_permission") return Result<json>(request_camera_permission());
        if (call.command == "save_pdf_to_downloads") {
            // payload: {sourcePath, fileName, mimeType?, openAfterSave?}; all bound before anything is copied.
            auto payload = args_of(call).object("payload");
            if (!payload) return Result<json>(payload.error());
            auto source = payload.value().text("sourcePath");
            if (!source) return Result<json>(source.error());
            auto name = payload.value().text("fileName");
            if (!name) return Result<json>(name.error());
            // May be absent: value_or below then treats it as false. A value that fails to bind
            // still rejects the call before the copy.
            auto open = payload.value().optional_bool("openAfterSave");
            if (!open) return Result<json>(open.error());
            // These are the folders the source file may lie directly inside. If the cache folder
            // cannot be resolved, only the temporary folder is accepted.
            std::vector<std::filesystem::path> sources = {g_get_tmp_dir()};
            if (auto cache = call.app.app_cache_dir()) sources.push_back(cache.value());
            auto saved = save_pdf_to_downloads(source.value(), name.value(), shell::downloads_folder(), sources);
            // The file is already in place here, so a failed launch must not turn the answer into
            // an error.
            if (saved && open.value().value_or(false)) {
                GError* error = nullptr;
                std::string uri = saved.value()["uri"];
                if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
                    log().warn("[contactpicker] cannot open {}: {}", uri, error ? error->message : "no handler");
                    g_clear_error(&error);
                }
            }
            return saved;
        }
        return std::nullopt;
    };
    return reg;
}

}  // namespace kestrova::contactpicker_plugin
