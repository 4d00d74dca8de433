#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "game/bot/ReplayFile.h"

// The id replays carry: a 12-digit commit, "-dirty" when the tree differed from it, and the build
// type; a tree without git gives the project's version and "nogit" instead of the commit.
TEST(BuildId, NamesTheCommitOrTheVersionAndTheBuildType) {
    const std::regex format("([0-9a-f]{12}(-dirty)?|[0-9]+\\.[0-9]+\\.[0-9]+-nogit)-[A-Za-z]+");
    const std::string id = game::BuildId();
    EXPECT_TRUE(std::regex_match(id, format)) << id;
}
