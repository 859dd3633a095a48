// What nearly every test source reads before its own headers: the test
// framework and the standard headers the tests share. The build compiles it
// once for the whole test program and gives it to every test source first, so
// a test source still names what it uses.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
