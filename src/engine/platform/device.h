#pragma once

#include <string>

namespace engine {

enum class Platform { Android, IPhone, Windows, Other };

/// What the game may know of the device it runs on.
struct DeviceFacts {
    /// The game is made for a phone, and the desktop stands in for one.
    Platform platform = Platform::Android;
    /// Which only the first choice of quality may ask.
    bool isDesktop = true;
    std::string model;
    /// The name that its owner gave it, or "unknown".
    std::string name;
    std::string operatingSystem;
    int memoryMegabytes = 0;
    int processorCount = 0;
    bool feelsTouchPressure = false;
};

/// Read from the system on first use. A test may change them. Main thread only.
DeviceFacts& Device();

/// The program's dynamic memory: what it holds, and what it has taken from the system for that.
struct HeapUse {
    size_t usedBytes = 0;
    size_t reservedBytes = 0;
};

HeapUse MeasureHeap();

}  // namespace engine
