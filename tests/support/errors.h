#pragma once

#include <gmock/gmock.h>

#include "engine/base/error.h"

/// Expects `statement` to throw an `engine::Error` whose message contains `text`.
#define EXPECT_ERROR(statement, text) \
    EXPECT_THAT([&] { (void)(statement); }, testing::ThrowsMessage<engine::Error>(testing::HasSubstr(text)))
