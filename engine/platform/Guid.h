#pragma once

#include <string>

#include "engine/core/Random.h"

namespace Engine
{

// A random (version 4) GUID in its standard text form: 36 characters, lower-case hexadecimal
// digits in groups of 8-4-4-4-12 joined by "-", e.g. "3f2b8c1e-9a4d-4e6f-b1c2-0d9e8f7a6b5c".
// All 122 random bits come from `random`, so a seeded source gives the same GUIDs every run; the
// application passes a source seeded from the device.
std::string NewGuid(IRandom& random);

}  // namespace Engine
