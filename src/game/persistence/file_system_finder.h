#pragma once

#include <filesystem>
#include <string>

/// Where the phone lets the game keep its files.
namespace quorrel::FileSystemFinder {

// Where older versions kept them.
constexpr std::string_view InternalDataPath = "/data/data/com.quibbix.quorrel/files";
constexpr std::string_view ExternalDataPath = "/mnt/sdcard/Android/data/com.quibbix.quorrel/files";
constexpr std::string_view NoMountDataPath = "/sdcard/Android/data/com.quibbix.quorrel/files";

/// The activity's files folder, or else the runtime's data folder.
std::filesystem::path GetFilePath();

/// The activity's files folder by its absolute and by its canonical path. A failure gives the empty text and fills
/// `error`.
std::string GetAndroidDataPathWay1(std::string& error);
std::string GetAndroidDataPathWay2(std::string& error);

}  // namespace quorrel::FileSystemFinder
