#pragma once

// The value types and arithmetic that the whole program shares, under one name.

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/rotation.h"
#include "engine/base/scalar.h"
#include "engine/base/vector.h"
