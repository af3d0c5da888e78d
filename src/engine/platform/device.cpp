#include "engine/platform/device.h"

#include <fstream>
#include <thread>

#include <fmt/format.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace engine {
namespace {

std::string ProductName() {
    std::string name;
    std::getline(std::ifstream("/sys/devices/virtual/dmi/id/product_name"), name);
    return name.empty() ? "Desktop" : name;
}

DeviceFacts ReadFacts() {
    utsname system{};
    uname(&system);
    return {
        .model = ProductName(),
        // The name is offered to other players as the player's own, and a host name is not chosen with that in mind.
        .name = "unknown",
        .operatingSystem = fmt::format("{} {}", system.sysname, system.release),
        .memoryMegabytes = static_cast<int>((sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGE_SIZE)) >> 20),
        .processorCount = static_cast<int>(std::thread::hardware_concurrency())};
}

}  // namespace

DeviceFacts& Device() {
    static DeviceFacts facts = ReadFacts();
    return facts;
}

HeapUse MeasureHeap() {
    const struct mallinfo2 heap = mallinfo2();
    return {.usedBytes = heap.uordblks + heap.hblkhd, .reservedBytes = heap.arena + heap.hblkhd};
}

}  // namespace engine
