/*
 * Runs the packer from the command line, with three paths and then at least one content folder,
 * and exits with 0 when done, 1 after an error and 2 for too few arguments.
 */
#include <exception>

#include <fmt/format.h>

#include "packer/packer.h"

int main(int count, char** arguments) {
    if (count < 5) {
        fmt::print(stderr, "usage: pack_bundles DECLARATIONS OUTPUT STAMPS CONTENT_FOLDER...\n");
        return 2;
    }
    try {
        const int packed = packer::Pack({arguments[1], arguments[2], arguments[3], {arguments + 4, arguments + count}});
        if (packed > 0) {
            fmt::print("Bundles packed: {}\n", packed);
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
