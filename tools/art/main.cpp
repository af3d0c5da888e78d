/*
 * Reads the command line, runs the one group it names, and turns an exception from that run into a
 * message on stderr and exit code 1.
 */
#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "art/driver/group.h"
#include "art/driver/job.h"

int main(int argc, char** argv) {
    std::string group;
    art::Job::Settings settings;

    CLI::App options("Makes one group of the game's models, pictures or sounds from its recipes.");
    options.add_option("group", group, "What to make")->required()->check(CLI::IsMember(art::Group::Names()));
    options.add_option("--recipes", settings.recipes, "The folder that holds every group's recipes")
        ->capture_default_str();
    options.add_option("--out", settings.output, "Where the files go")->required();
    options.add_option("--seed", settings.seed, "The same seed gives the same bytes")->capture_default_str();
    // The macro returns from main by itself after a request for help or a bad option, so the group
    // runs only with settings that parsed.
    CLI11_PARSE(options, argc, argv);

    try {
        art::Group::Run(group, settings);
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
    return 0;
}
