#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/services/ab_tests/ab_test_module.h"

namespace quorrel {

/// The tests as an [MS-NRBF] stream whose root is an array of records with the members name, group, version and state.
std::string WriteKnownTests(const std::vector<Ovix::Modules::ABTest::Test>& tests);

/// Reads such a stream, also one whose texts are shared or null. Anything else throws.
std::vector<Ovix::Modules::ABTest::Test> ReadKnownTests(std::string_view bytes);

}  // namespace quorrel
