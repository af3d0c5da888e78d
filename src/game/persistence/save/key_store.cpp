/*
 * Shortens repeated keys to references into a table that the encoder and the decoder each build as
 * they go. Both must start with an empty store and meet the keys in the same order, or the indexes
 * would point to other keys.
 */
#include "game/persistence/save/key_store.h"

#include "engine/base/error.h"
#include "engine/base/format.h"

namespace quorrel::Ovix::Core {
namespace {

constexpr char ReferenceMark = '$';
constexpr int NoIndex = -1;

}  // namespace

std::string KeyStore::Add(const std::string& key) {
    const auto [index, isNew] = Register(key);
    // Adding "gold", "level" and "gold" again gives "gold", "level" and "$0".
    return isNew ? key : ReferenceMark + std::to_string(index);
}

std::string KeyStore::Get(const std::string& stored) {
    const int index =
        stored.starts_with(ReferenceMark) ? engine::TryParseInt(stored.substr(1)).value_or(NoIndex) : NoIndex;
    if (index == NoIndex) {
        // A key in full takes the next index, just as it did in Add.
        Register(stored);
        return stored;
    }
    if (index < 0 || index >= std::ssize(_keys)) {
        throw engine::Error("The save data refers to key {} of {}", index, _keys.size());
    }
    return _keys[index];
}

std::pair<size_t, bool> KeyStore::Register(const std::string& key) {
    const auto [entry, isNew] = _indexes.try_emplace(key, _keys.size());
    if (isNew) {
        _keys.push_back(key);
    }
    return {entry->second, isNew};
}

}  // namespace quorrel::Ovix::Core
