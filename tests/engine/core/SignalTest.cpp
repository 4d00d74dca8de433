#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Signal.h"

using engine::Signal;

namespace {

// A listener that adds others while it runs must keep running on its own state, and the
// ones it adds wait for the next fire.
TEST(Signal, ListenersAddedWhileFiringWaitAndTheRunningOneStaysIntact) {
    Signal<int> s;
    std::vector<std::string> calls;
    // Small enough to live inside the listener list's own storage.
    s.Add([&s, &calls](int v) {
        for (int i = 0; i < 8; ++i) s.Add([&calls](int w) { calls.push_back("added " + std::to_string(w)); });
        calls.push_back("first " + std::to_string(v));  // reads its own capture after the adds
    });
    s(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    int removeMe = s.Add([&calls](int) { calls.push_back("removed"); });
    s.Remove(removeMe);
    s(2);
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0], "first 2");
    EXPECT_EQ(calls[1], "added 2");
}

TEST(Signal, RemovalAndClearWhileFiringTakeEffectAtOnceForLaterListeners) {
    Signal<> s;
    std::vector<int> calls;
    int second = 0;
    s.Add([&] {
        calls.push_back(1);
        s.Remove(second);
    });
    second = s.Add([&] { calls.push_back(2); });
    s();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    s.Clear();
    int added = 0;
    s.Add([&] {
        s.Clear();
        added = s.Add([&] { calls.push_back(3); });
    });
    calls.clear();
    s();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(s.Empty());  // the one added after the clear stays
    s();
    EXPECT_EQ(calls, (std::vector<int>{3}));
    EXPECT_NE(added, 0);
}

}  // namespace
