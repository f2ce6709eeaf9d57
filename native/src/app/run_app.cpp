/*
 * Assembles the application and runs it to its end. run_app builds the context on a helper thread,
 * registers the plugins, connects the shell to dispatch_command and then blocks in the shell's
 * event loop. After the loop it restores the default printer before acting on the exit code.
 * Failures to start end the process instead of returning to main.
 */
#include "app/run_app.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/commands.hpp"
#include "app/second_instance.hpp"
#include "assets/asset_table.hpp"
#include "bridge/log.hpp"
#include "contactpicker-plugin/lib.hpp"
#include "printer-plugin/lib.hpp"
#include "printing/printer_commands.hpp"
#include "shell/plugins/plugins.hpp"
#include "shell/shell.hpp"

namespace kestrova::app {
namespace {

[[noreturn]] void fatal(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}

struct ContextJob {
    std::optional<Result<shell::AppContext>> result;
};

void* build_context(void* data) {
    auto* job = static_cast<ContextJob*>(data);
    auto config = config::build_app_config();
    if (!config) {
        job->result = Result<shell::AppContext>(config.error());
        return nullptr;
    }
    shell::AppContext ctx;
    ctx.config = std::move(config).value();
    // The context only points at the grants and the asset table, so both must outlive it.
    ctx.grants = &config::main_window_grants();
    ctx.assets = &assets::embedded_assets();
    job->result = Result<shell::AppContext>(std::move(ctx));
    return nullptr;
}

// The context is built on a thread of its own with an 8 MiB stack, then handed to the main thread.
shell::AppContext context_on_its_thread() {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 8u * 1024 * 1024);
    pthread_t thread;
    // Lives on this stack frame while the thread writes to it, which is sound because the join
    // below comes before result is read or the frame ends.
    ContextJob job;
    if (pthread_create(&thread, &attr, build_context, &job) != 0) fatal("unable to create thread with 8MiB stack");
    // Linux allows 15 characters in a thread name, and this one has exactly 15; a longer name
    // would be refused.
    pthread_setname_np(thread, "context-builder");
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    if (!job.result || !job.result->ok()) {
        std::fprintf(stderr, "the generated application context failed during creation: %s\n",
                     job.result ? job.result->error().message.c_str() : "no result");
        std::exit(101);
    }
    return std::move(*job.result).value();
}

}  // namespace

void run_app(int argc, char** argv) {
    shell::Shell shell;
    auto context = context_on_its_thread();
    // The plugin headers state their places in this order: the printer plugin is seventh and the
    // contact picker eighth.
    shell.add_plugin(shell::single_instance_plugin());
    shell.on_second_instance([](AppHandle& app, const std::vector<std::string>& args, const std::string& cwd) {
        shell::deep_link_take_arguments(args);
        on_second_instance(app, args, cwd);
    });
    shell.add_plugin(shell::fs_plugin());
    shell.add_plugin(shell::dialog_plugin());
    shell.add_plugin(shell::init_share_plugin());
    shell.add_plugin(shell::opener_plugin(true));
    // The settings are read from context here and in the calls below, so these must stay ahead of
    // run, which takes the context by move.
    shell.add_plugin(shell::deep_link_plugin(context.config.deep_link_schemes));
    shell.add_plugin(printer_plugin::init_printer_plugin());
    shell.add_plugin(contactpicker_plugin::init_contactpicker_plugin());
    shell.add_plugin(shell::updater_plugin(context.config.updater, context.config.version));
    shell.add_plugin(shell::process_plugin());
    for (auto& core : shell::core_plugins(context.config)) shell.add_plugin(std::move(core));
    shell.set_dispatcher([](std::shared_ptr<CommandCall> call) { return dispatch_command(std::move(call)); });
    shell.set_setup([](AppHandle&) { return success(); });

    auto code = shell.run(std::move(context), argc, argv);
    // A print just before closing must not leave the receipt printer as the system default.
    printing::restore_swapped_default_printer();
    // Both exits below end the process without returning, so any clean-up has to come before them.
    // A code of zero falls through to main.
    if (!code) fatal(code.error().message);
    if (code.value() != 0) std::exit(code.value());
}

}  // namespace kestrova::app
