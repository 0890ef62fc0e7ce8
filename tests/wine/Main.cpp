/*
 * Chooses the run's Wine prefix before any test starts.
 */
#include <gtest/gtest.h>

#include "WinePrefix.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    floater::winetest::UseTheRunsWinePrefix();
    return RUN_ALL_TESTS();
}
