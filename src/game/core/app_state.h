#pragma once

namespace quorrel {

/// Which kind of scene the game is in, or on its way to.
enum class AppState { None = 0, Main = 1, Menus = 2, Level = 3 };

/// Where the menus open.
enum class MenusScreen { Default = 0, Hub = 1, MissionUpgrades = 2, Arsenal = 3, PacksStore = 4, Gear = 5 };

enum class GameMode { Default = 0, WorldOps = 1, PVP = 2 };

}  // namespace quorrel
