/*
 * Reads the expected values for the secure store tests, byte for byte, from the source tree.
 */
#pragma once
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/EngineTest.h"

namespace persistence_test {

// A file of tests/data/securestore, as text.
inline std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TORVANE_SOURCE_DIR) + "/tests/data/securestore/" + name, std::ios::binary);
    // A missing file fails the test but does not stop it; the text is then empty.
    EXPECT_TRUE(in) << name;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace persistence_test
