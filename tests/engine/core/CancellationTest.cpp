/*
 * Checks cancellation sources, the tokens they hand out and the callbacks registered on those
 * tokens. Cancelling a source runs its callbacks once, in the order they were registered, and
 * passes down to sources linked to it but not up to their parents.
 */
#include "engine/core/Cancellation.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

TEST(CancellationTest, CallbacksRunOnceInOrderAndRegistrationsUndoThem)
{
    CancellationSource source;
    CancellationToken token = source.Token();
    std::vector<std::string> log;
    // The returned registration controls the callback: resetting it, as is done with b, takes the
    // callback out before the cancel.
    auto a = token.Register([&] { log.push_back("a"); });
    auto b = token.Register([&] { log.push_back("b"); });
    auto c = token.Register([&] { log.push_back("c"); });
    b.Reset();
    EXPECT_FALSE(token.IsCancellationRequested());
    source.Cancel();
    source.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), TaskCanceled);
    auto late = token.Register([&] { log.push_back("late"); }); // already cancelled: runs at once
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "late"}));

    // A token made without a source has nothing that could cancel it, which is what CanBeCanceled
    // reports.
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
}

TEST(CancellationTest, LinkedSourcesFollowAnyParentButNotTheOtherWay)
{
    CancellationSource first;
    CancellationSource second;
    CancellationSource linked = CancellationSource::CreateLinked({first.Token(), second.Token()});
    CancellationSource grandchild = CancellationSource::CreateLinked({linked.Token()});

    grandchild.Cancel();
    EXPECT_FALSE(linked.IsCancellationRequested());
    EXPECT_FALSE(first.IsCancellationRequested());

    // The earlier grandchild is already cancelled, so passing a cancel down two levels needs a new
    // chain that starts out untouched.
    CancellationSource fresh = CancellationSource::CreateLinked({first.Token(), second.Token()});
    CancellationSource freshChild = CancellationSource::CreateLinked({fresh.Token()});
    second.Cancel();
    EXPECT_TRUE(fresh.IsCancellationRequested());
    EXPECT_TRUE(freshChild.IsCancellationRequested());
    EXPECT_FALSE(first.IsCancellationRequested());

    // Linking to an already cancelled token cancels at once; a token of a dropped linked source keeps the
    // link.
    EXPECT_TRUE(CancellationSource::CreateLinked({second.Token()}).IsCancellationRequested());
    CancellationToken orphan = CancellationSource::CreateLinked({first.Token()}).Token();
    // `linked` was already cancelled through `second`, so it is `orphan` that depends on this
    // call. Its source was a temporary that is gone by now.
    first.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_TRUE(orphan.IsCancellationRequested());
}
