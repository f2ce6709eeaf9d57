#pragma once
// The table of the 21 application commands: exact names, argument binding by camelCase keys,
// and the answer of each call. Commands named "plugin:..." never come here.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/app_handle.hpp"
#include "bridge/result.hpp"
#include "printing/printer_commands.hpp"
#include "shell/command_call.hpp"

namespace kestrova::app {

using shell::CommandCall;

// The bodies the table calls; tests substitute their own.
struct CommandBodies {
    std::function<Result<std::vector<printing::PrinterInfo>>()> list_printers;
    std::function<Result<std::string>()> get_default_printer;
    std::function<Result<std::string>(const std::string&)> set_default_printer;
    std::function<Result<void>(const std::string&)> restore_default_printer;
    std::function<Result<std::optional<int>>(const std::string&)> detect_printer_paper_width_mm;
    std::function<Result<void>(const std::string&, const std::vector<std::uint8_t>&)> kestrova_win_print_raw;
    std::function<Result<void>(AppHandle&)> kestrova_win_show_system_print_ui;
    std::function<Result<void>(AppHandle&, const std::optional<std::string>&, const std::optional<std::string>&)>
        kestrova_win_print_webview_no_headers;
    std::function<Result<void>(AppHandle&, const std::string&)> oauth_pkce_backup_write;
    std::function<Result<std::optional<std::string>>(AppHandle&)> oauth_pkce_backup_read;
    std::function<Result<void>(AppHandle&)> oauth_pkce_backup_clear;
    std::function<Result<std::string>(const std::string&)> start_hub;
    std::function<Result<void>()> stop_hub;
    std::function<Result<std::string>()> get_hub_info;
    std::function<Result<std::optional<std::string>>()> get_lan_salt;
    std::function<Result<std::string>()> generate_pairing_token;
    std::function<Result<void>(const std::string&)> revoke_device;
    std::function<Result<void>(const std::string&)> broadcast_from_hub;
    std::function<Result<std::optional<std::string>>()> get_current_wifi_ssid;
    std::function<Result<void>(const std::string&)> lan_pin_save;
    std::function<Result<std::optional<std::string>>()> lan_pin_load;
    std::function<Result<std::vector<std::uint8_t>>(const std::string&, std::optional<std::uint16_t>,
                                                    const std::vector<std::uint8_t>&, std::optional<std::uint64_t>)>
        kestrova_tcp_print;
    std::function<Result<bool>(const std::string&, std::optional<std::uint16_t>)> kestrova_tcp_probe;
};

const CommandBodies& default_bodies();

// Runs a task of an asynchronous row; the default is the asynchronous runtime.
using Executor = std::function<void(std::function<void()>)>;
Executor runtime_executor();

// False when the name is not in the table (the shell then answers "Command {name} not found").
// Sync rows answer before this returns; async rows bind and run in their task.
bool dispatch_command(std::shared_ptr<CommandCall> call);
bool dispatch_command(const CommandBodies& bodies, const Executor& executor, std::shared_ptr<CommandCall> call);

}  // namespace kestrova::app
