// The zip a Windows user downloads: one folder of the version's name with the programs, the
// demo figure (the same bytes as a Linux build draws) and a CRLF README.txt; and its
// executables as Windows' loader and Explorer read them: no debug sections, only system DLLs
// imported, a version, a manifest and (floater.exe) the icon in the sizes Windows shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "Package.h"
#include "ResourceFile.h"
#include "xharness/Process.h"

namespace floater::winpackage {
namespace {

namespace xh = floater::xharness;

// GoogleTest makes a new fixture object for each test, so each one unpacks the zip afresh and
// cannot see another's changes. The package is optional because its constructor throws without a
// zip: SetUp checks first and skips, and the test body then does not run. folder() may be called
// only once SetUp has filled package_.
class PackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (BuiltZip().empty()) {
            GTEST_SKIP() << "the Windows zip is not built: cmake --preset windows && "
                            "cmake --build --preset windows --target package";
        }
        package_.emplace();
    }
    [[nodiscard]] fs::path folder() const { return package_->folder(); }

  private:
    std::optional<UnpackedPackage> package_;
};

// Paths are relative to `root` and use forward slashes, so they compare equal to the names the
// test builds by hand. Folders themselves are not listed, so an empty one does not show in the
// set.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), root).generic_string());
    }
    return files;
}

TEST_F(PackageTest, UnpacksToOneFolderOfTheProgramsTheDemoAndTheReadme) {
    std::set<std::string> expected{kFolderName + "/floater.exe", kFolderName + "/README.txt"};
    if (FramesToolBuilt()) expected.insert(kFolderName + "/floater-frames.exe");
    for (int i = 1; i <= 20; ++i)
        expected.insert(kFolderName + "/gif/" + std::to_string(i) + ".bmp");
    // Listing starts one level above the package's folder, so a file lying beside that folder in
    // the zip breaks the equality too.
    const fs::path root = folder().parent_path();
    EXPECT_EQ(FilesUnder(root), expected);
    for (int i = 1; i <= 20; ++i) {
        const std::string name = std::to_string(i) + ".bmp";
        const std::string drawn = xh::readFile(fs::path(FLOATER_LINUX_DEMO) / name);
        // Without this, an empty reference image would count as equal to an empty packaged one.
        ASSERT_FALSE(drawn.empty()) << "no " << name << " in the Linux build's demo";
        // Compared inside EXPECT_TRUE, so a mismatch prints the name and not the bitmap's raw
        // bytes.
        EXPECT_TRUE(xh::readFile(folder() / "gif" / name) == drawn) << name << " differs";
    }
}

TEST_F(PackageTest, TheReadmeIsPlainTextWithWindowsLineEnds) {
    const std::string text = xh::readFile(folder() / "README.txt");
    // With a start position of 0, rfind can match only at index 0, which makes this a test of how
    // the text begins.
    EXPECT_EQ(text.rfind(std::string("floater ") + kVersion + "\r\n", 0), 0U) << text.substr(0, 40);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A plain char may be signed, and bytes from 0x80 up would then be negative in the range
        // check below.
        const auto c = static_cast<unsigned char>(text[i]);
        ASSERT_TRUE(c == '\r' || c == '\n' || (c >= ' ' && c < 0x7F)) << "byte " << i;
        // Each LF needs a CR before it and each CR an LF after it, so "\r\r\n" fails at its first
        // CR. The index checks keep both looks at a neighbour inside the text.
        const bool lineEnd = c == '\n' && i > 0 && text[i - 1] == '\r';
        ASSERT_TRUE(c != '\n' || lineEnd) << "a bare LF at byte " << i;
        ASSERT_TRUE(c != '\r' || (i + 1 < text.size() && text[i + 1] == '\n')) << "a bare CR";
    }
    EXPECT_TRUE(text.ends_with("\r\n"));
}

// The DLLs every Windows since 7 has in System32 (the C runtime msvcrt.dll among them).
bool SystemDll(std::string name) {
    // Import tables spell names in varying case, so KERNEL32.dll must become kernel32.dll to be
    // found in the set. The lambda takes an unsigned char because std::tolower is undefined for
    // negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    static const std::set<std::string> kSystem{"advapi32.dll", "comctl32.dll",     "gdi32.dll",
                                               "kernel32.dll", "msvcrt.dll",       "ole32.dll",
                                               "oleaut32.dll", "shell32.dll",      "shlwapi.dll",
                                               "user32.dll",   "windowscodecs.dll"};
    return kSystem.contains(name);
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

// The package's executables: floater-frames.exe once the Windows build makes it.
std::vector<std::string> Executables() {
    std::vector<std::string> names{"floater.exe"};
    if (FramesToolBuilt()) names.emplace_back("floater-frames.exe");
    return names;
}

TEST_F(PackageTest, TheExecutablesCarryNoDebugSectionsAndImportOnlySystemDlls) {
    for (const std::string& name : Executables()) {
        const std::string exe = (folder() / name).string();
        // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
        // section lines that were found.
        EXPECT_EQ(LinesWith(RunTool({FLOATER_OBJDUMP, "-h", exe}), ".debug"),
                  std::vector<std::string>{})
            << name;
        const auto imports = LinesWith(RunTool({FLOATER_OBJDUMP, "-p", exe}), "DLL Name:");
        // If objdump's output had no "DLL Name:" line, the loop below would check nothing and the
        // test would pass.
        EXPECT_FALSE(imports.empty()) << name << ": no imports seen";
        for (const std::string& line : imports) {
            // In "DLL Name: KERNEL32.dll" the colon is at index 8, and 2 more skips it and the
            // space, so the name starts at 10. Indentation before it shifts both alike.
            EXPECT_TRUE(SystemDll(line.substr(line.find(':') + 2))) << name << " imports " << line;
        }
    }
}

// What xmllint finds wrong in `xml`: "" for well-formed XML.
std::string XmlFaults(const std::string& xml) {
    const xh::TempDir temp;
    const fs::path file = temp.path() / "manifest.xml";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before xmllint opens it.
    std::ofstream(file, std::ios::binary) << xml;
    xh::Process lint(xh::ProcessOptions{.argv = {FLOATER_XMLLINT, "--noout", file.string()},
                                        .logDir = temp.subdir("logs")});
    const auto code = lint.waitExit(std::chrono::seconds(60));
    // A timeout leaves `code` empty, which is not 0. The prefix keeps the result non-empty even
    // when xmllint wrote nothing to stderr, so a failure cannot pass for well-formed XML.
    return code == 0 ? "" : "xmllint: " + lint.readStderr();
}

// What each executable's manifest must declare.
struct ManifestCase {
    std::string exe;
    std::vector<std::string> declares;
};

std::vector<ManifestCase> ManifestCases() {
    const std::vector<std::string> everyOne{"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
                                            "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
                                            "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
                                            "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
                                            "level=\"asInvoker\""};
    // floater.exe must declare the common entries and the two DPI settings, floater-frames.exe
    // only the common ones. The test looks for each as an exact substring, so a change of spacing
    // or quotes in the manifest counts as missing.
    std::vector<std::string> figure = everyOne;
    figure.insert(figure.end(), {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                                 "WindowsSettings\">PerMonitorV2</dpiAwareness>",
                                 "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                                 "WindowsSettings\">true/pm</dpiAware>"});
    std::vector<ManifestCase> cases{{"floater.exe", figure}};
    if (FramesToolBuilt()) cases.push_back({"floater-frames.exe", everyOne});
    return cases;
}

TEST_F(PackageTest, TheExecutablesCarryTheirVersionAndManifest) {
    for (const ManifestCase& c : ManifestCases()) {
        const std::vector<Resource> resources = ReadResources(folder() / c.exe);
        // Windows takes an executable's own manifest from id 1, so one under another id would have
        // no effect. The pointer refers into `resources`, which must stay alive and unchanged
        // while it is used.
        const Resource* manifest = FindEntry(resources, kRtManifest, 1);
        ASSERT_NE(manifest, nullptr) << c.exe << " has no manifest";
        const std::string text(manifest->bytes.begin(), manifest->bytes.end());
        EXPECT_EQ(XmlFaults(text), "") << c.exe << "'s manifest";
        for (const std::string& part : c.declares) {
            EXPECT_NE(text.find(part), std::string::npos) << c.exe << " lacks " << part;
        }
        const Resource* version = FindEntry(resources, kRtVersion, 1);
        ASSERT_NE(version, nullptr) << c.exe << " has no version";
        // The fixed version has four numbers and kVersion gives the first three: "1.2.3" splits
        // into 1, 2 and 3, and the appended 0 is the build number. A part that does not start with
        // a number makes std::stoi throw.
        std::istringstream numbers(kVersion);
        std::vector<int> expected;
        for (std::string part; std::getline(numbers, part, '.');)
            expected.push_back(std::stoi(part));
        expected.push_back(0);
        // An absent fixed version comes back as nullopt, which is unequal to any vector, so it
        // fails here without a check of its own.
        EXPECT_EQ(FixedFileVersion(*version), expected) << c.exe;
        EXPECT_EQ(VersionString(*version, "ProductName"), "floater") << c.exe;
        EXPECT_EQ(VersionString(*version, "ProductVersion"), kVersion) << c.exe;
        EXPECT_EQ(VersionString(*version, "FileVersion"), kVersion) << c.exe;
        EXPECT_EQ(VersionString(*version, "OriginalFilename"), c.exe);
        // A missing key also reads as "", so this asks both that the description exists and that
        // it has text.
        EXPECT_NE(VersionString(*version, "FileDescription"), "") << c.exe;
    }
}

TEST_F(PackageTest, FloaterExeCarriesTheIconIn16To256Pixels) {
    const auto sizes = IconSizes(ReadResources(folder() / "floater.exe"), 1);
    std::vector<int> named;
    for (const IconSize& s : sizes) {
        // The group stores a width in one byte, where 256 does not fit and is written as 0.
        named.push_back(s.named == 0 ? 256 : s.named);
        // `own` stays 0 when the group names an image that is not in the file, so a dangling id
        // fails here as well.
        EXPECT_EQ(s.own, named.back()) << "the image of " << named.back() << " px says otherwise";
        // Only the 256 pixel image may be a PNG, and it must be one; the smaller ones must be
        // bitmaps.
        EXPECT_EQ(s.png, named.back() == 256) << named.back() << " px";
    }
    // The order counts too: the group has to list its images from small to large, without repeats.
    EXPECT_EQ(named, (std::vector<int>{16, 32, 48, 256}));
}

}  // namespace
}  // namespace floater::winpackage
