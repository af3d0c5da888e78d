// The tests' precompiled header: the program's, and the test framework.
#pragma once

#define GTEST_HAS_PTHREAD 1  // As the framework's own compiler flags have it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../src/precompiled.h"
