// floater-frames.exe under Wine and floater-frames of this build, given the same inputs,
// make the same frames and refuse the same bad inputs in the same words. They share all but
// their decoders (the Windows Imaging Component there, giflib, libpng and stb_image here):
// the see-through masks must be the same, each other pixel within 1 per channel, as the
// decoders round 16-bit PNG channels to 8 bits differently (the one input where they do; the
// others come out the same to the byte). The tool draws nothing on a screen: Wine runs it
// without a display, as a command prompt would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frames/FramesRun.h"
#include "frames/InputPictures.h"
#include "frames/SampleInputs.h"
#include "xharness/Process.h"
#include "xharness/TempDir.h"

namespace floater::testing {
namespace {

namespace fs = std::filesystem;
namespace xh = floater::xharness;
using namespace std::chrono_literals;

using Arguments = std::vector<std::string>;

// Wine's console writes CRLF; the tool's words are the same either way.
std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// Runs the Windows program with `folder` as its working folder, so the relative names in `args`
// resolve there, and gives back its exit code, stdout and stderr with the carriage returns gone.
FramesRun RunUnderWine(const fs::path& folder, const Arguments& args) {
    // The logs get a folder of their own: inside `folder` they would turn up in the listing the
    // refusal test compares before and after the run.
    const xh::TempDir logs("floater-frames-wine-logs");
    Arguments argv{FLOATER_WINE_RUN, FLOATER_WINDOWS_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    xh::Process tool(xh::ProcessOptions{.argv = argv,
                                        .workDir = folder,
                                        .env = {{"DISPLAY", std::nullopt}},
                                        .logDir = logs.path(),
                                        .name = "floater-frames.exe"});
    const std::optional<int> code = tool.waitExit(180s);  // Wine's first start in a prefix
    // ADD_FAILURE lets the function go on and return its value, where a fatal ASSERT needs a void
    // function. The -1 below then fails the callers' exit code checks too.
    if (!code) ADD_FAILURE() << "floater-frames.exe did not end within 180 s";
    return {code.value_or(-1), WithoutCarriageReturns(tool.readStdout()),
            WithoutCarriageReturns(tool.readStderr())};
}

// What the tool says, without what Wine itself may say on stderr.
std::string ToolLines(const std::string& text) {
    std::istringstream lines(text);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        // rfind from position 0 can match only at the start of the line, so a line that merely
        // mentions the tool further in is dropped. Each kept line ends in a newline, even if the
        // last one had none.
        if (line.rfind("floater-frames: ", 0) == 0) out += line + "\n";
    }
    return out;
}

// The report with Windows' folder separator read as Linux's.
std::string Report(std::string out) {
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// Every file and folder below `folder`, as relative paths. They are sorted because directory
// iteration has no fixed order and callers compare two listings with ==. Contents play no part.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// The first pixel that differs more than the decoders may, or "" when none does; counts in
// `rounded` the channels that differ by 1.
std::string FirstDifference(const std::vector<WindowPixels>& onLinux,
                            const std::vector<WindowPixels>& onWindows, int& rounded) {
    // The written frames mark a see-through pixel by this exact white.
    constexpr std::uint32_t kSeeThrough = 0xFFFFFF;
    for (std::size_t f = 0; f < onLinux.size(); ++f) {
        for (std::size_t i = 0; i < onLinux[f].size(); ++i) {
            const std::uint32_t l = onLinux[f][i];
            const std::uint32_t w = onWindows[f][i];
            // White on one side only is a fault even within the rounding allowance: 0xFFFFFF
            // against 0xFEFFFF differs by 1 in one channel, yet one is see-through and the other
            // is drawn.
            bool far = (l == kSeeThrough) != (w == kSeeThrough);
            for (int shift = 0; shift <= 16; shift += 8) {
                // The shift binds before the mask, and both sides become int before the
                // subtraction, which would wrap if unsigned. With l = 0x204060 and w = 0x204160,
                // shift 8 gives 0x40 - 0x41, so d is 1: counted as rounded, not far.
                const int d = std::abs(int(l >> shift & 0xFF) - int(w >> shift & 0xFF));
                far = far || d > 1;
                // Adds to the caller's count without resetting it, once per channel rather than
                // per pixel. The scan stops at the first far pixel, so the count is complete only
                // when "" is returned.
                rounded += d == 1 ? 1 : 0;
            }
            if (far) {
                std::ostringstream at;
                // Frames are 200 pixels wide and stored row by row: index 4321 is column 121, row
                // 21. Frame numbers start at 1 here. Only the two colours after std::hex print in
                // hexadecimal.
                at << "frame " << f + 1 << " pixel (" << i % 200 << ", " << i / 200 << "): Linux "
                   << std::hex << l << ", Windows " << w;
                return at.str();
            }
        }
    }
    return "";
}

// One input both tools must accept. `write` is called once for each tool's folder and must give
// the same arguments both times, so they name files relative to that folder.
struct Input {
    // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    std::string name;
    std::function<Arguments(const fs::path& folder)> write;  // gives the arguments
    // The default leaves the folder itself; an input that passes -o must name the same folder
    // here, or the frames are looked for in the wrong place.
    fs::path output = ".";                                   // where gif/ goes
};

Arguments Just(const std::string& input) { return {input}; }

// The picture `name` in `f` cut to its first `keep` bytes.
Arguments CutPicture(const fs::path& f, const std::string& name, std::size_t keep) {
    Bytes bytes = ReadBytes(f / name);
    // `keep` must not exceed the file's size, as resize would then lengthen the bytes instead of
    // cutting them.
    bytes.resize(keep);
    WriteBytes(f / name, bytes);
    return {name};
}

std::vector<Input> Inputs() {
    return {
        {"GifWithOffsetsDisposalAndTransparency", [](auto& f) { return Just(DisposalGif(f)); }},
        {"InterlacedGif", [](auto& f) { return Just(InterlacedGif(f)); }},
        {"ApngWithBlendAndDispose", [](auto& f) { return Just(OffsetsApng(f)); }},
        {"PngWithSoftAlpha",
         [](auto& f) {
             return Arguments{"--alpha-threshold", "30%", "--enlarge", SoftAlphaPng(f)};
         }},
        {"SixteenBitPng", [](auto& f) { return Just(DeepPng(f)); }},
        {"StillBmp", [](auto& f) { return Just(OpaqueBmp(f)); }},
        {"FolderOfBmpsWithAlpha", [](auto& f) { return Just(MagickFolder(f)); }},
        {"FolderOfNumberedPngs",
         [](auto& f) {
             return Arguments{"--top-left", "--sample", "70ms", NumberedFolder(f)};
         }},
        {"GifCutInsideItsThirdFrame",
         [](auto& f) {
             const std::string name = DisposalGif(f);
             // Halfway between the ends of frames 2 and 3 lies inside the third: ends at 300 and
             // 400 would cut at 350. Two whole frames remain, and the test expects the tool to
             // succeed with such a file.
             const std::size_t third = (GifFrameEnd(f / name, 2) + GifFrameEnd(f / name, 3)) / 2;
             return CutPicture(f, name, third);
         }},
        {"NonAsciiPaths",
         [](auto& f) {
             // The folder must exist before the rename, which does not create it. Input folder,
             // input file and output folder all carry letters beyond ASCII, so both reading and
             // writing such paths are covered.
             fs::create_directory(f / "Bilder für dich");
             fs::rename(f / DisposalGif(f), f / "Bilder für dich" / "kätzchen.gif");
             return Arguments{"-o", "Fensterbänke", "Bilder für dich/kätzchen.gif"};
         },
         "Fensterbänke"},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Input's namespace;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const Input& input, std::ostream* out) { *out << input.name; }

class WineFramesToolTest : public ::testing::TestWithParam<Input> {};

TEST_P(WineFramesToolTest, WritesTheFramesTheLinuxToolWrites) {
    const xh::TempDir folder("floater-frames-wine");
    const fs::path linuxFolder = folder.subdir("onLinux");
    const fs::path windowsFolder = folder.subdir("onWindows");
    const Arguments args = GetParam().write(linuxFolder);
    // The one `args` serves both runs, so the second writing must have produced the same names as
    // the first.
    ASSERT_EQ(GetParam().write(windowsFolder), args);

    const FramesRun onLinux = RunFloaterFrames(linuxFolder, args);
    // Fatal, unlike the comparisons of text below: without a successful run there are no frames to
    // read back.
    ASSERT_EQ(onLinux.exitCode, 0) << onLinux.err;
    const FramesRun onWindows = RunUnderWine(windowsFolder, args);
    ASSERT_EQ(onWindows.exitCode, 0) << onWindows.err;
    EXPECT_EQ(Report(onWindows.out), onLinux.out);
    // Only Wine's side is filtered; the Linux tool's stderr is compared whole.
    EXPECT_EQ(ToolLines(onWindows.err), onLinux.err);

    int rounded = 0;
    EXPECT_EQ(FirstDifference(ReadWrittenFrames(linuxFolder / GetParam().output),
                              ReadWrittenFrames(windowsFolder / GetParam().output), rounded),
              "");
    // Differences of 1 do not fail the test, so their number goes into the test report, where a
    // change in it can be noticed.
    RecordProperty("channels_off_by_one", rounded);
}

INSTANTIATE_TEST_SUITE_P(Inputs, WineFramesToolTest, ::testing::ValuesIn(Inputs()),
                         [](const ::testing::TestParamInfo<Input>& info) {
                             return info.param.name;
                         });

struct BadInput {
    std::string name;
    std::function<Arguments(const fs::path& folder)> write;
    std::string message;  // after "floater-frames: "
};

std::vector<BadInput> BadInputs() {
    return {
        {"TextFile",
         [](auto& f) {
             // The name says GIF but the expected message says unknown type: the contents decide,
             // not the extension.
             WriteBytes(f / "notes.gif", {'n', 'o', 't', 'e', 's'});
             return Just("notes.gif");
         },
         "notes.gif: not a picture floater-frames reads (unknown image type)"},
        {"EmptyFile",
         [](auto& f) {
             WriteBytes(f / "empty.png", {});
             return Just("empty.png");
         },
         "empty.png: not a picture floater-frames reads (unknown image type)"},
        {"MissingFile", [](auto&) { return Just("gone.gif"); }, "gone.gif: no such file or folder"},
        {"CutGif",
         [](auto& f) {
             // A GIF's signature and screen descriptor take 13 bytes and an image descriptor 10
             // more, so the 20 bytes kept below cannot hold a frame.
             WriteGif(f / "cut.gif", 4, 4, {{0, 0, 0}, {200, 30, 40}},
                      {{0, 0, 4, 4, std::vector<std::uint8_t>(16, 1), 1, 10, -1}});
             return CutPicture(f, "cut.gif", 20);
         },
         "cut.gif: not a readable GIF (damaged or cut short)"},
        {"GifCutBeforeItsFirstFrame",
         [](auto& f) {
             DisposalGif(f);
             // Three bytes short of the first frame's end leaves no whole frame, so this is
             // refused, while the cut inside the third frame in Inputs() is accepted.
             return CutPicture(f, "in.gif", GifFrameEnd(f / "in.gif", 1) - 3);
         },
         "in.gif: not a readable GIF (cut short before its first frame)"},
        {"GifWithoutAFrame",
         [](auto& f) {
             WriteBytes(f / "none.gif", {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0, 0, 0, 0x3B});
             return Just("none.gif");
         },
         "none.gif: the GIF holds no image"},
        {"CutPng",
         [](auto& f) {
             WritePng(f / "cut.png", Picture8(4, 4, {1, 2, 3, 255}));
             // A PNG ends with a 12-byte IEND chunk, so losing 20 bytes takes that and the last 8
             // bytes of the chunk before it.
             return CutPicture(f, "cut.png", ReadBytes(f / "cut.png").size() - 20);
         },
         "cut.png: the PNG file is cut short"},
    };
}

void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

class WineFramesRefusalTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(WineFramesRefusalTest, SaysWhatTheLinuxToolSaysAndWritesNothing) {
    const xh::TempDir folder("floater-frames-wine");
    const fs::path linuxFolder = folder.subdir("onLinux");
    const fs::path windowsFolder = folder.subdir("onWindows");
    const Arguments args = GetParam().write(linuxFolder);
    ASSERT_EQ(GetParam().write(windowsFolder), args);
    // Taken after the input is written and before the tool runs, so any difference at the end is
    // something the tool added or removed.
    const std::vector<std::string> before = Names(windowsFolder);

    const FramesRun onLinux = RunFloaterFrames(linuxFolder, args);
    const FramesRun onWindows = RunUnderWine(windowsFolder, args);
    EXPECT_EQ(onLinux.exitCode, 1);
    EXPECT_EQ(onWindows.exitCode, 1);
    // Fixes the whole of the Linux tool's stderr to this one line; the next comparison then holds
    // the Windows tool to the same words.
    EXPECT_EQ(onLinux.err, "floater-frames: " + GetParam().message + "\n");
    EXPECT_EQ(ToolLines(onWindows.err), onLinux.err);
    EXPECT_EQ(onWindows.out, "");
    EXPECT_EQ(Names(windowsFolder), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, WineFramesRefusalTest, ::testing::ValuesIn(BadInputs()),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace floater::testing
