#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/io/PlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "tests/support/EngineTest.h"

using game::UserInfo;

namespace {

class CrashSafeSaveTest : public testing_support::EngineTest {};

// A child saves Gold 1, 2, 3, ... in a loop and reports each value after its save returned.
// Killed at arbitrary points, the store must always hold a whole value the child saved:
// the last one it reported, or the one it was saving.
TEST_F(CrashSafeSaveTest, KilledWhileSavingGoldKeepsAWholeValue) {
    UserInfo::ResetInstanceForTest();
    UserInfo::instance().Gold();  // load the key material before forking
    std::mt19937 rng(7);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const int64_t base = int64_t(round) * 1000000 + 5000000000LL;  // beyond 32 bits
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            for (int64_t i = 1; i < 1000000; ++i) {
                UserInfo::instance().SaveGoldToLocal(base + i);
                if (::write(fds[1], &i, sizeof i) != sizeof i) break;
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        const int want = 1 + int(rng() % 6);
        int64_t last = 0;
        for (int seen = 0; seen < want;) {
            int64_t v = 0;
            ASSERT_EQ(::read(fds[0], &v, sizeof v), ssize_t(sizeof v));
            last = v;
            ++seen;
        }
        // Let the child get a varying way into its next save before the kill.
        for (int spin = int(rng() % 4000); spin > 0; --spin) std::this_thread::yield();
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // The child ran on meanwhile: what it reported since also counts as saved.
        for (int64_t v = 0; ::read(fds[0], &v, sizeof v) == ssize_t(sizeof v);) last = v;
        ::close(fds[0]);

        engine::PlayerPrefs::Reload();
        const int64_t gold = UserInfo::instance().Gold();
        EXPECT_TRUE(gold >= base + last && gold <= base + last + 1) << gold - base << " after " << last;
        EXPECT_FALSE(std::filesystem::exists(engine::PlayerPrefs::FilePath() + ".damaged"));
    }
}

}  // namespace
