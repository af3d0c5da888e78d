// services: the game's remote services on one loopback port, until SIGINT or SIGTERM. See docs/tools/services.md.

#include <csignal>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/scene/runtime.h"
#include "services/clock.h"
#include "services/server.h"

namespace {

/// The game's settings file, with its section "services" pointed at the server. Other members stay as they were.
void WriteGameSettings(const services::Server& server, const std::string& base, const std::string& out) {
    // With no base path, or one where no file exists, this empty object is the start, and the
    // written file holds the section "services" alone.
    engine::Json settings = engine::Json::Object{};
    if (!base.empty() && std::filesystem::exists(base)) {
        settings = engine::Json::ParseAuthored(engine::ReadFile(base), base);
        // A base whose top level is an array or a plain value has no sections to keep, so it stops
        // the run before anything is written to the output path.
        if (!settings.IsObject()) {
            throw engine::Error("{}: expected an object", base);
        }
    }
    // An existing section is extended rather than replaced. One that is not an object is dropped
    // for an empty one.
    engine::Json section = settings["services"].IsObject() ? settings["services"] : engine::Json::Object{};
    const engine::Json addresses = server.GameSettings();
    // Names the server reports overwrite those already in the section, and its other names
    // survive. With {"a": 1, "b": 2} in the base and a new "b" from the server, "a" stays 1.
    for (const auto& [name, address] : addresses.AsObject()) {
        section.Set(name, address);
    }
    settings.Set("services", section);
    // The base has been read in full by now, so both paths may name the same file.
    engine::WriteFileAtomically(out, settings.Dump(2));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App parser("The game's remote services, on loopback, for tests and play", "services");
    std::string data;
    int port = 0;
    // The three default folders below hang off the parent of the first installed content folder,
    // so that list must not be empty, even when every folder is given as an option.
    const std::filesystem::path installed = engine::Folders::InstalledContent().front().parent_path();
    std::string content = (installed / "authored" / "services").string();
    std::string pictures = (installed / "generated" / "textures").string();
    std::string bundles = (installed / "streaming" / "Bundles").string();
    std::string now;
    std::vector<std::string> failures;
    std::string settingsOut;
    std::string settingsBase;
    bool chatTls = false;
    bool everyBanner = false;
    parser.add_option("--data", data, "The folder of the store and the request log")->required();
    parser.add_option("--port", port, "The loopback port; 0 for a free one, written to DATA/address")
        ->check(CLI::Range(0, 65535));
    parser.add_option("--content", content, "The authored content (assets/services)");
    parser.add_option("--pictures", pictures, "The game's textures, which banner pictures come from");
    parser.add_option("--bundles", bundles, "The game's packed bundles, which the content server hands out");
    parser.add_option("--now", now, "The services' time, such as 2026-01-05T09:00:00Z; the system's time by default");
    parser.add_option("--fail", failures, "ROUTE=MODE: a failure asked of a route from the start (repeatable)");
    parser.add_option("--write-settings", settingsOut, "Writes the game's settings file, pointed at this server");
    parser.add_option("--settings-base", settingsBase, "The settings file whose other sections that one keeps");
    parser.add_flag("--chat-tls", chatTls, "Sends the game to the chat broker's TLS listener, whose key it pins");
    parser.add_flag("--every-banner", everyBanner,
                    "Lists every banner a player has not finished, instead of a day's choice for him");
    // On a bad option, or on --help, this macro returns from main with the parser's exit code, so
    // nothing below runs and no file is written.
    CLI11_PARSE(parser, argc, argv);

    try {
        services::ServerOptions options{.dataFolder = data,
                                        .contentFolder = content,
                                        .picturesFolder = pictures,
                                        .bundlesFolder = bundles,
                                        .port = port,
                                        .failures = failures,
                                        .chatTls = chatTls,
                                        .everyBanner = everyBanner};
        // The system's time is used only when the option is absent or empty. Text that does not
        // parse ends the run instead of falling back to it.
        if (now.empty()) {
            options.now = engine::RealClock().UtcNow();
        } else if (const std::optional<engine::DateTime> given = services::ParseInstant(now)) {
            options.now = *given;
        } else {
            throw engine::Error("--now: expected a date such as 2026-01-05T09:00:00Z, not \"{}\"", now);
        }

        // Both signals are blocked before the server is built, because new threads inherit the
        // mask. A thread started earlier could take the signal with its default action and end the
        // process without unwinding. One sent during startup stays pending until sigwait collects
        // it.
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, SIGINT);
        sigaddset(&stop, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stop, nullptr);

        const services::Server server(options);
        // The settings need the server's addresses, so they follow its construction. They precede
        // the address file, so whoever waits for that file finds the settings already written.
        if (!settingsOut.empty()) {
            WriteGameSettings(server, settingsBase, settingsOut);
        }
        engine::WriteFileAtomically(std::filesystem::path(data) / "address", server.Url());
        std::cout << "services listening on " << server.Url() << std::endl;
        int signal = 0;
        // Either signal ends the wait and counts as success. Returning then destroys the server,
        // which lives in this block.
        sigwait(&stop, &signal);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "services: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
