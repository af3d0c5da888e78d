/*
 * Steps a role by one through its integer value, so Member (1) promotes to Official (2) and
 * demotes to None (0), and builds localization keys from enum names.
 */
#include "game/clans/clan_roles.h"

#include "engine/base/enums.h"
#include "widgets/localization.h"

namespace quorrel::VantorUtils {

ClanRoles GetPromotion(ClanRoles role) {
    return role < ClanRoles::Owner ? static_cast<ClanRoles>(static_cast<int>(role) + 1) : role;
}

ClanRoles GetDemotion(ClanRoles role) {
    return role != ClanRoles::None ? static_cast<ClanRoles>(static_cast<int>(role) - 1) : role;
}

std::string GetLocalizedRole(ClanRoles role) {
    return widgets::Localization::Get("ClanRoles" + engine::EnumName(role));
}

}  // namespace quorrel::VantorUtils
