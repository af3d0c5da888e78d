#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/save/save_document.h"

/// Where saves lie, and which of them a run starts from. Every path is a base path, without an extension.
namespace quorrel::SaveFiles {

std::filesystem::path SaveFilePath();

// Where older versions saved.
std::filesystem::path InternalFilePath();
std::filesystem::path ExternalFilePath();
std::filesystem::path TraditionalFilePath();
std::filesystem::path NoMountFilePath();

/// The keys that older versions encrypted saves with. A user id that is no GUID gives the default key.
std::string DefaultSaveGameKey();
std::string SaveGameKeyFromUserId(std::string_view userId);

/// Tries the user's key, then the default one.
std::optional<SaveDocument> GetDocumentFromPath(const std::filesystem::path& path, std::string_view userId);

/// The player level in a document's root, or -1.
int GetPlayerLevel(const SaveObject& root);

struct Choice {
    /// None if nothing could be read.
    std::optional<SaveDocument> document;
    bool fromOlderLocation = false;
    /// The file it was read from; for an older location, that location's base path.
    std::filesystem::path source;
    /// The files of the current location that are there but could not be read.
    std::vector<std::filesystem::path> unreadable;
};

/// The current save, or its backup if the save cannot be read, unless an older location holds a higher player level.
/// The sources in `refused` are passed over, as if they could not be read.
Choice ChooseDocument(std::string_view userId, const std::vector<std::filesystem::path>& refused = {});

/// Whether a save or a backup is at the current location, readable or not.
bool HasCurrentFiles();

/// Moves files of the current location (the save, its backup) to "savegame.unreadable-N", where no later save will
/// replace them, and gives their new names. A file that cannot be moved is logged, and left where it is.
std::vector<std::filesystem::path> KeepAside(const std::vector<std::filesystem::path>& files);

/// Deletes the saves, backups and copies of all locations. A failure is logged.
void DeleteAll();

}  // namespace quorrel::SaveFiles
