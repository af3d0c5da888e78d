#pragma once

#include <string>

namespace quorrel {

enum class ClanRoles { None = 0, Member = 1, Official = 2, Owner = 3 };

namespace VantorUtils {

/// The next role up or down; the highest and the lowest stay as they are.
ClanRoles GetPromotion(ClanRoles role);
ClanRoles GetDemotion(ClanRoles role);

std::string GetLocalizedRole(ClanRoles role);

}  // namespace VantorUtils
}  // namespace quorrel
