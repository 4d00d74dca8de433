#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "tests/support/EngineTest.h"

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AtomicFile, ReplacesTheWholeFileOrLeavesTheOldOne) {
    testing_support::TempDir dir;
    const std::string file = (dir.path() / "sub" / "list.json").string();
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, "first, and longer", error)) << error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, "second", error)) << error;
    EXPECT_EQ(Read(file), "second");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    // The new copy cannot be made: the old file stands and the reason is given.
    std::filesystem::create_directory(file + ".tmp");
    EXPECT_FALSE(engine::WriteFileAtomically(file, "third", error));
    EXPECT_NE(error.find("list.json.tmp"), std::string::npos);
    EXPECT_EQ(Read(file), "second");

    // A folder that cannot exist (below a file).
    EXPECT_FALSE(engine::WriteFileAtomically(file + "/inner.json", "x", error));
    EXPECT_EQ(Read(file), "second");
}

}  // namespace
