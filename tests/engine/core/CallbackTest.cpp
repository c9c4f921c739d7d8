/*
 * Checks when two callbacks count as equal and how a callback list behaves as entries are added,
 * removed and raised. Equality matters because removal from a list has to find an entry that
 * matches the one given.
 */
#include "engine/core/Callback.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Receiver {
    int calls = 0;
    void Hit() { ++calls; }
    void Other() {}
};

TEST(Callback, BoundMembersCompareByReceiverAndOperation) {
    Receiver a, b;
    EXPECT_TRUE(Action<>::Bind(&a, &Receiver::Hit) == Action<>::Bind(&a, &Receiver::Hit));
    EXPECT_FALSE(Action<>::Bind(&a, &Receiver::Hit) == Action<>::Bind(&b, &Receiver::Hit));
    EXPECT_FALSE(Action<>::Bind(&a, &Receiver::Hit) == Action<>::Bind(&a, &Receiver::Other));
    Action<> lambda = [] {};
    Action<> copy = lambda;
    EXPECT_TRUE(lambda == copy);
    // A second closure is unequal even though its body is the same, while a copy of the first
    // stays equal to it.
    EXPECT_FALSE(lambda == Action<>([] {}));
}

TEST(CallbackList, RemoveTakesLatestAndRaiseUsesSnapshot) {
    Receiver r;
    CallbackList<> list;
    list.Invoke();  // empty: nothing happens
    // Equal bindings aren't merged: two adds and one removal leave one entry, so the single raise
    // below counts 1.
    list += Action<>::Bind(&r, &Receiver::Hit);
    list += Action<>::Bind(&r, &Receiver::Hit);
    list -= Action<>::Bind(&r, &Receiver::Hit);
    list.Invoke();
    EXPECT_EQ(r.calls, 1);

    int late = 0;
    CallbackList<int> nested;
    nested += [&](int v) {
        if (v == 0) {
            nested += [&](int) { ++late; };
            nested.Invoke(1);
        }
    };
    nested.Invoke(0);
    EXPECT_EQ(late, 1);  // called by the nested raise only, not by the outer snapshot
}

}  // namespace
}  // namespace engine
