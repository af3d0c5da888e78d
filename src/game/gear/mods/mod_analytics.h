#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace quorrel::Player::Mods {
class ModItem;
class StoreModPackData;
}  // namespace quorrel::Player::Mods

/// The mods' analytics events: boxes pressed and opened, the mod store entered, a mod used up by its replacement. Each
/// names the running tournament week. A box that does not log analytics sends nothing.
namespace quorrel::Analytics::ModAnalytics {

/// Each mod as its analytics key, "_" and its level, all joined by "_".
std::string ModsText(const std::vector<engine::Ref<Player::Mods::ModItem>>& mods);

void LogDestroyMod(const Player::Mods::ModItem& mod);
void LogEnterModStoreOneTime();
void LogClickModStoreGatchaBox(const Player::Mods::StoreModPackData& pack);
void LogClickPackStoreGatchaBox(const Player::Mods::StoreModPackData& pack);
void LogOpenGatchaBox(const Player::Mods::StoreModPackData& pack);

}  // namespace quorrel::Analytics::ModAnalytics
