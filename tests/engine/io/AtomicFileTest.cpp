/*
 * Checks that an atomic write swaps in complete new content or leaves the old file alone, by
 * writing into a temporary folder and comparing both the file's bytes and the folder's listing
 * after each step. The listing exposes stray temporary files that the content alone would not
 * show.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "tests/support/EngineTest.h"

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted because directory iteration has no defined order.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, ReplacesTheWholeFileOrLeavesTheOldOne) {
    testing_support::TempDir dir;
    const std::filesystem::path sub = dir.path() / "sub";
    const std::string file = (sub / "list.json").string();
    std::string error;
    // The folder "sub" does not exist yet, so the writer has to create it.
    ASSERT_TRUE(engine::WriteFileAtomically(file, "first, and longer", error)) << error;
    // Shorter than the first text, so overwriting in place without truncating would leave a tail
    // behind.
    ASSERT_TRUE(engine::WriteFileAtomically(file, "second", error)) << error;
    EXPECT_EQ(Read(file), "second");
    EXPECT_EQ(Names(sub), std::vector<std::string>{"list.json"});

    // Another process's replacement under way is neither overwritten nor renamed away; what a
    // killed writer left long ago is cleared.
    std::ofstream(file + ".tmp") << "theirs";
    std::ofstream(file + ".tmp-theirs") << "theirs";
    std::ofstream(file + ".tmp-killed") << "left over";
    // Age is what separates the two suffixed files: the one just written is kept, while this one,
    // dated five minutes back, is removed by the next write.
    std::filesystem::last_write_time(file + ".tmp-killed",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    ASSERT_TRUE(engine::WriteFileAtomically(file, "third", error)) << error;
    EXPECT_EQ(Read(file), "third");
    EXPECT_EQ(Read(file + ".tmp"), "theirs");
    EXPECT_EQ(Read(file + ".tmp-theirs"), "theirs");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp-killed"));

    // The rename cannot happen (a folder in the file's place): refused, nothing left behind.
    const std::filesystem::path busy = sub / "busy";
    // A regular file cannot be renamed over a folder, so the write fails at its last step, after
    // the temporary file was made.
    std::filesystem::create_directories(busy / "inside");
    EXPECT_FALSE(engine::WriteFileAtomically(busy.string(), "x", error));
    EXPECT_NE(error.find("busy"), std::string::npos) << error;
    EXPECT_EQ(Names(sub), (std::vector<std::string>{"busy", "list.json", "list.json.tmp", "list.json.tmp-theirs"}));

    // A folder that cannot exist (below a file).
    EXPECT_FALSE(engine::WriteFileAtomically(file + "/inner.json", "x", error));
    EXPECT_EQ(Read(file), "third");
}

}  // namespace
