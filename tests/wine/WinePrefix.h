// The Wine side of the tests: the prefix of the test run (made by tools/wine-prefix.sh, or
// here when the tests run by hand) and the end of every Wine process after each test.
#pragma once

namespace floater::winetest {

// Registers the environment and the listener; called once, before the tests run.
void UseTheRunsWinePrefix();

}  // namespace floater::winetest
