#pragma once
#include <string>
#include <type_traits>

#include <sys/wait.h>
#include <unistd.h>

#include "content/RegisterAll.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "game/battle/InGameResultPopup.h"
#include "game/bot/AutoplayRun.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"
#include "tests/support/EngineTest.h"

namespace bot_test {

// One whole run in its own engine and fresh profile, as the executable does it. `take(run,
// started, finished, out)` takes what the test wants while the engine is still up.
template <class Result, class Take>
Result PlayHere(const game::AutoplayConfig& config, Take take) {
    testing_support::TempDir data;
    engine::Application::SetDataPathOverride(data.str());
    engine::SetContentDirectory(testing_support::SourceContentDir());
    engine::PlayerPrefs::Reload();
    game::UserInfo::ResetInstanceForTest();
    game::BalanceManager::ResetInstanceForTest();
    game::InGameResultPopup::shownCount = 0;
    engine::Time::timeScale = 1.0f;
    Result out{};
    {
        engine::ManualClock clock;
        engine::Engine eng(clock);
        content::RegisterAll();
        game::AutoplayRun run(config);
        std::string error;
        const bool started = run.Start(error);
        while (started && !run.done()) {
            run.BeforeStep();
            if (run.done()) break;
            clock.Advance(game::AutoplayRun::kDt);
            eng.Step();
            run.AfterStep();
        }
        const bool finished = run.Finish(error);
        take(run, started, finished, out);
    }
    engine::Resources::Clear();
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetDataPathOverride("");
    return out;
}

// The same in a child process: the physics world outlives an engine within one process, so each
// run starts from the same state as its siblings. A result that does not come back is all zero.
template <class Result, class Take>
Result PlayInChild(const game::AutoplayConfig& config, Take take) {
    static_assert(std::is_trivially_copyable_v<Result>, "the result crosses a pipe");
    int fds[2];
    Result out{};
    if (pipe(fds) != 0) return out;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Result r = PlayHere<Result>(config, take);
        const bool sent = write(fds[1], &r, sizeof r) == ssize_t(sizeof r);
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    if (::read(fds[0], &out, sizeof out) != ssize_t(sizeof out)) out = {};
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

}  // namespace bot_test
