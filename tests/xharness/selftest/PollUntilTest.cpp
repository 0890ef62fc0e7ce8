#include <gtest/gtest.h>

#include "xharness/PollUntil.h"

namespace floater::xharness {
namespace {

TEST(PollUntil, ReturnsTrueOnceTheStateIsReached) {
    int calls = 0;
    EXPECT_TRUE(pollUntil([&] { return ++calls == 3; }));
    EXPECT_EQ(calls, 3);  // stops asking once it holds
}

TEST(PollUntil, ReturnsFalseWhenTheStateNeverComes) {
    int calls = 0;
    EXPECT_FALSE(pollUntil([&] { return ++calls < 0; }, 30ms));
    EXPECT_GE(calls, 2);  // asked again after the deadline
}

}  // namespace
}  // namespace floater::xharness
