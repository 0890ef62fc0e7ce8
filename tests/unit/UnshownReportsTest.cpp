/*
 * Notes error texts in an UnshownReports as written and checks that each is remembered separately
 * until Forget drops them.
 */
#include <gtest/gtest.h>

#include "core/UnshownReports.h"

namespace floater::core {
namespace {

constexpr const char* kMissing = "Cannot open file \"/figure/gif/3.bmp\". Too many open files";
// Differs from kMissing only in the digit, so a match on less than the whole text would fail.
constexpr const char* kOther = "Cannot open file \"/figure/gif/4.bmp\". Too many open files";

TEST(UnshownReportsTest, EachTextIsWrittenOnceUntilTheProgramWorksAgain) {
    UnshownReports reports;
    EXPECT_FALSE(reports.Written(kMissing));
    reports.NoteWritten(kMissing);
    // Noting a text twice must still let one Forget clear it.
    reports.NoteWritten(kMissing);
    EXPECT_TRUE(reports.Written(kMissing));
    EXPECT_FALSE(reports.Written(kOther)) << "a text of its own is written once too";
    reports.NoteWritten(kOther);
    EXPECT_TRUE(reports.Written(kOther));

    reports.Forget();
    EXPECT_FALSE(reports.Written(kMissing));
    EXPECT_FALSE(reports.Written(kOther));
}

}  // namespace
}  // namespace floater::core
