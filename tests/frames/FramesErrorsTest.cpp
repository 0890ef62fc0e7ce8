// floater-frames refuses what it cannot do with a clear message and exit code 1, and then
// leaves the folder as it was: no gif/, no half-written files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FramesRun.h"
#include "InputPictures.h"
#include "xharness/TempDir.h"

namespace floater::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given. The stream is a temporary, so it is closed at the end of
// the statement and the file is complete before a later step reads it.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Reads through the stream buffer, so whitespace and zero bytes are kept. A file that cannot be
// opened gives an empty string.
std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Writes a 4 x 4 GIF of two colours whose 16 pixels all have index 1. The returned name is
// relative to `folder`, so it can be passed as an argument to a run in that folder.
std::string SmallGif(const fs::path& folder) {
    WriteGif(folder / "small.gif", 4, 4, {{0, 0, 0}, {200, 30, 40}},
             {{0, 0, 4, 4, std::vector<std::uint8_t>(16, 1), 1, 10, -1}});
    return "small.gif";
}

// Lists direct children, not what lies deeper. The order of a directory_iterator is unspecified,
// so the names are sorted to let two listings be compared with ==.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One refused command line. `name` becomes part of the googletest name, so it must be unique and
// made of letters and digits; `message` leaves out the "floater-frames: " prefix and the newline,
// which the test adds.
struct Refusal {
    std::string name;
    // Called inside the test with that test's own folder, so building the table touches no files
    // and the cases cannot see each other's input.
    std::function<std::vector<std::string>(const fs::path& folder)> prepare;  // gives the arguments
    std::string message;
};

std::vector<Refusal> Refusals() {
    return {
        {"MissingInput", [](const fs::path&) { return std::vector<std::string>{"gone.gif"}; },
         "gone.gif: no such file or folder"},
        {"TextFile",
         [](const fs::path& f) {
             // The name ends in .gif but the content is plain text, and the expected message
             // speaks of an unknown image type: the content decides, not the extension.
             WriteText(f / "notes.gif", "not a picture");
             return std::vector<std::string>{"notes.gif"};
         },
         "notes.gif: not a picture floater-frames reads (unknown image type)"},
        {"CutShortGif",
         [](const fs::path& f) {
             SmallGif(f);
             const std::string bytes = FileText(f / "small.gif");
             // A GIF's signature and screen descriptor take 13 bytes, so 20 bytes keep those whole
             // and break off soon after.
             WriteText(f / "cut.gif", bytes.substr(0, 20));
             return std::vector<std::string>{"cut.gif"};
         },
         "cut.gif: not a readable GIF (damaged or cut short)"},
        {"DamagedPng",
         [](const fs::path& f) {
             WritePng(f / "in.png", Picture8(4, 4, {1, 2, 3, 255}));
             std::string bytes = FileText(f / "in.png");
             // The 8-byte signature, the chunk's length and its type come first, so IHDR's data
             // starts at 16 and its height at 20. The flipped bit turns the height 4 into
             // 0x01000004; the message must still be about the damaged chunk, not about a picture
             // too large.
             bytes[20] =
                 static_cast<char>(bytes[20] ^ 1);  // inside IHDR: its checksum no longer fits
             WriteText(f / "in.png", bytes);
             return std::vector<std::string>{"in.png"};
         },
         "in.png: the PNG file's IHDR chunk is damaged"},
        {"EmptyFolder",
         [](const fs::path& f) {
             fs::create_directory(f / "empty");
             return std::vector<std::string>{"empty"};
         },
         "empty: holds no numbered pictures"},
        {"UnknownOption",
         [](const fs::path& f) {
             // The GIF after the option is a good one, which leaves the option as the sole reason
             // to refuse.
             return std::vector<std::string>{"--speed", SmallGif(f)};
         },
         "unknown option --speed (see --help)"},
        {"SampleWithoutANumber",
         [](const fs::path& f) {
             return std::vector<std::string>{"--sample", "fast", SmallGif(f)};
         },
         "--sample takes a whole number from 1 to 60000ms, not \"fast\""},
        {"OutputIntoAFile",
         [](const fs::path& f) {
             WriteText(f / "notes.txt", "not a folder");
             return std::vector<std::string>{"-o", "notes.txt", SmallGif(f)};
         },
         "notes.txt: cannot write there (Not a directory)"},
        {"OutputUnderAFile",
         [](const fs::path& f) {
             WriteText(f / "notes.txt", "not a folder");
             // Here the file stands where a parent folder is needed, while in OutputIntoAFile it
             // is the output path itself. Both end in the system's "Not a directory", and the
             // message names the path as it was given.
             return std::vector<std::string>{"-o", "notes.txt/figure", SmallGif(f)};
         },
         "notes.txt/figure: cannot write there (Not a directory)"},
        {"MissingInputMakesNoOutputFolder",
         [](const fs::path&) {
             // If the output folder were made before the input is looked up, `new` would show up
             // in the listing the test compares.
             return std::vector<std::string>{"-o", "new/figure", "gone.gif"};
         },
         "gone.gif: no such file or folder"},
        {"GifCutBeforeItsFirstFrame",
         [](const fs::path& f) {
             SmallGif(f);
             Bytes bytes = ReadBytes(f / "small.gif");
             // This cut is counted back from the offset GifFrameEnd gives for frame 1, not from
             // the start of the file as in CutShortGif, and it has a message of its own.
             bytes.resize(GifFrameEnd(f / "small.gif", 1) - 3);
             WriteBytes(f / "cut.gif", bytes);
             return std::vector<std::string>{"cut.gif"};
         },
         "cut.gif: not a readable GIF (cut short before its first frame)"},
        {"GifScreenLargerThanTheLimit",
         [](const fs::path& f) {
             // The frames are single pixels, so it is the declared canvas, twice the limit on each
             // side, that has to be refused.
             WriteGif(f / "big.gif", 16384, 16384, {{0, 0, 0}, {200, 30, 40}},
                      {{0, 0, 1, 1, {1}, 1, 10, -1}, {5, 5, 1, 1, {1}, 1, 10, -1}});
             return std::vector<std::string>{"big.gif"};
         },
         "big.gif: the GIF's canvas of 16384 x 16384 is too large to compose (floater-frames "
         "takes at most 8192 x 8192)"},
        {"ApngCanvasLargerThanTheLimit",
         [](const fs::path& f) {
             // One pixel too wide. The canvas has just 819,300 pixels, far fewer than 8192 x 8192,
             // so this case shows that the limit holds for each side and not for the area.
             WriteApng(f / "big.png", 8193, 100,
                       {{Picture8(8193, 100, {1, 2, 3, 255}), 0, 0, 1, 10, 0, 0}});
             return std::vector<std::string>{"big.png"};
         },
         "big.png: the animated PNG's canvas of 8193 x 100 is too large to compose "
         "(floater-frames takes at most 8192 x 8192)"},
        {"PngLargerThanTheLimit",
         [](const fs::path& f) {
             WritePng(f / "wide.png", Picture8(8193, 1, {1, 2, 3, 255}));
             return std::vector<std::string>{"wide.png"};
         },
         "wide.png: the PNG of 8193 x 1 is too large to compose (floater-frames takes at most "
         "8192 x 8192)"},
        {"PictureLargerThanTheStillLimit",
         [](const fs::path& f) {
             // Both sides are under 8192, but 6000 x 5000 is 30,000,000 pixels, over the
             // 25,000,000 allowed. As no pixel data follows, the refusal has to come from the
             // header's size.
             WriteText(f / "big.pgm", "P5\n6000 5000\n255\n");  // its header is enough
             return std::vector<std::string>{"big.pgm"};
         },
         "big.pgm: the picture of 6000 x 5000 is too large to decode (floater-frames takes at "
         "most 25000000 pixels of a picture that is no GIF or PNG)"},
        {"CutShortPng",
         [](const fs::path& f) {
             WritePng(f / "in.png", Picture8(4, 4, {1, 2, 3, 255}));
             Bytes bytes = ReadBytes(f / "in.png");
             // The closing IEND chunk is 12 bytes long, so this removes it and the last 8 bytes
             // before it, including the preceding chunk's 4-byte checksum.
             bytes.resize(bytes.size() - 20);
             WriteBytes(f / "in.png", bytes);
             return std::vector<std::string>{"in.png"};
         },
         "in.png: the PNG file is cut short"},
        {"DamagedChunkNameIsEscaped",
         [](const fs::path& f) {
             WritePng(f / "in.png", Picture8(4, 4, {1, 2, 3, 255}));
             Bytes bytes = ReadBytes(f / "in.png");
             // The type follows the 8-byte signature and the 4-byte length, hence offset 12. 0xA8
             // is not ASCII, so the message must show it as the four characters \xa8, with the
             // letters around it unchanged.
             const std::uint8_t name[] = {'f', 'c', 0xA8, 'L'};  // where IHDR was
             std::copy(std::begin(name), std::end(name), bytes.begin() + 12);
             WriteBytes(f / "in.png", bytes);
             return std::vector<std::string>{"in.png"};
         },
         "in.png: the PNG file's fc\\xa8L chunk is damaged"},
        {"NoInput", [](const fs::path&) { return std::vector<std::string>{}; },
         "give one input file or folder (see --help)"},
    };
}

// Googletest finds this by argument-dependent lookup, so it must stay in Refusal's namespace.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class FramesRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(FramesRefusalTest, SaysWhyAndWritesNothing) {
    const xharness::TempDir folder("floater-frames-test");
    const std::vector<std::string> args = GetParam().prepare(folder.path());
    // Taken after prepare(), so the input files count as already there and any further name at the
    // top of the folder is the program's doing.
    const std::vector<std::string> before = Names(folder.path());
    const FramesRun run = RunFloaterFrames(folder.path(), args);
    EXPECT_EQ(run.exitCode, 1);
    // An exact match: a second line or an added warning on the error stream fails the test too.
    EXPECT_EQ(run.err, "floater-frames: " + GetParam().message + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Names(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FramesRefusalTest, ::testing::ValuesIn(Refusals()),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             // Gives names such as
                             // Inputs/FramesRefusalTest.SaysWhyAndWritesNothing/CutShortPng, by
                             // which one case can be run alone.
                             return info.param.name;
                         });

TEST(FramesOutputTest, KeepsAnExistingGifFolderUnlessForced) {
    const xharness::TempDir folder("floater-frames-test");
    const std::string input = SmallGif(folder.path());
    fs::create_directory(folder.path() / "gif");
    // The file has the name of a frame the program would write, so a replaced file shows in its
    // content even though the listing stays the same.
    WriteText(folder.path() / "gif" / "1.bmp", "my own frame");

    const FramesRun refused = RunFloaterFrames(folder.path(), {input});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "floater-frames: ./gif already exists; --force replaces it\n");
    EXPECT_EQ(Names(folder.path() / "gif"), std::vector<std::string>{"1.bmp"});
    EXPECT_EQ(FileText(folder.path() / "gif" / "1.bmp"), "my own frame");

    const FramesRun forced = RunFloaterFrames(folder.path(), {"--force", input});
    ASSERT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(ReadWrittenFrames(folder.path()).size(), 20U);
    // Nothing but the input and the result may remain beside each other after the replacement. The
    // extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"gif", "small.gif"}));
    EXPECT_EQ(Names(folder.path() / "gif").size(), 20U);
}

TEST(FramesOutputTest, MakesAMissingOutputFolder) {
    const xharness::TempDir folder("floater-frames-test");
    const std::string input = SmallGif(folder.path());
    // Neither `figures` nor `figures/cat` exists yet, so both levels have to be made.
    const FramesRun run = RunFloaterFrames(folder.path(), {"-o", "figures/cat", input});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("wrote figures/cat/gif/1.bmp ... 20.bmp"), std::string::npos) << run.out;
    EXPECT_EQ(ReadWrittenFrames(folder.path() / "figures" / "cat").size(), 20U);
    EXPECT_EQ(Names(folder.path() / "figures" / "cat"), std::vector<std::string>{"gif"});
}

// The umask of this process for as long as it lives, then the one before.
class ScopedUmask {
  public:
    // umask() sets the new mask and returns the old one, so one call does both. The mask belongs
    // to the whole process, and programs started meanwhile inherit it.
    explicit ScopedUmask(mode_t mask) : before_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(before_); }
    // A copy would put the old mask back a second time, perhaps in the middle of another scope.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t before_;
};

// perms::all is 0777, so the set-group-ID bit, which a folder can inherit from its parent, does
// not upset the comparison.
fs::perms ModeOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

// `folderMode` is 0777 without the bits of `mask`: 022 leaves 0755, 077 leaves 0700 and 002 leaves
// 0775.
struct UmaskCase {
    mode_t mask;
    fs::perms folderMode;
};

class FramesFolderModeTest : public ::testing::TestWithParam<UmaskCase> {};

TEST_P(FramesFolderModeTest, GifFolderAndMadeFoldersHaveTheUsualMode) {
    const xharness::TempDir folder("floater-frames-test");
    const std::string input = SmallGif(folder.path());
    // Set after the folder and the input are made, so they keep their normal modes. The destructor
    // restores the mask even when the ASSERT below returns early, and before `folder` is
    // destroyed.
    const ScopedUmask mask(GetParam().mask);
    const FramesRun run = RunFloaterFrames(folder.path(), {"-o", "made", input});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ModeOf(folder.path() / "made" / "gif"), GetParam().folderMode);
    EXPECT_EQ(ModeOf(folder.path() / "made"), GetParam().folderMode);
}

INSTANTIATE_TEST_SUITE_P(Umasks, FramesFolderModeTest,
                         ::testing::Values(UmaskCase{022, static_cast<fs::perms>(0755)},
                                           UmaskCase{077, static_cast<fs::perms>(0700)},
                                           UmaskCase{002, static_cast<fs::perms>(0775)}),
                         [](const ::testing::TestParamInfo<UmaskCase>& info) {
                             // Spells the mask in octal, as to_string() alone would give decimal:
                             // 022 is 18, whose digits 18 / 64 = 0, 18 / 8 % 8 = 2 and 18 % 8 = 2
                             // make "Umask0022".
                             return "Umask0" + std::to_string(info.param.mask / 64) +
                                    std::to_string(info.param.mask / 8 % 8) +
                                    std::to_string(info.param.mask % 8);
                         });

TEST(FramesOutputTest, WritesIntoTheOutputFolder) {
    const xharness::TempDir folder("floater-frames-test");
    const std::string input = SmallGif(folder.path());
    // An output folder that already exists is accepted without --force; it is an existing `gif`
    // inside it that needs the option.
    fs::create_directory(folder.path() / "figure");
    const FramesRun run = RunFloaterFrames(folder.path(), {"-o", "figure", input});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("wrote figure/gif/1.bmp ... 20.bmp"), std::string::npos) << run.out;
    EXPECT_EQ(ReadWrittenFrames(folder.path() / "figure").size(), 20U);
    // With -o the frames must not also land in the default place, the folder the program runs in.
    EXPECT_FALSE(fs::exists(folder.path() / "gif"));
}

}  // namespace
}  // namespace floater::testing
