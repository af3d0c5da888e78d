#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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
};

/// The current save, unless an older location holds a higher player level.
Choice ChooseDocument(std::string_view userId);

/// Whether a save or a backup is at the current location, readable or not.
bool HasCurrentFiles();

/// Copies the current save and its backup to "savegame.unreadable-N", where no later save will replace them.
/// A failure is logged.
void KeepUnreadableAside();

/// Deletes the saves, backups and copies of all locations. A failure is logged.
void DeleteAll();

}  // namespace quorrel::SaveFiles
