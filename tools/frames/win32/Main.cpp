// floater-frames.exe: the command line comes as UTF-16 and goes on as UTF-8; what the tool
// prints is UTF-8, and the console is told so while it runs.
#include <string>
#include <vector>

#include "Tool.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Windows.h"

namespace {

// The console's output code page, UTF-8 while the tool runs and then as it was.
class Utf8Console {
  public:
    Utf8Console() : before_(GetConsoleOutputCP()) {
        if (before_ != 0) SetConsoleOutputCP(CP_UTF8);
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;
    ~Utf8Console() {
        if (before_ != 0) SetConsoleOutputCP(before_);
    }

  private:
    UINT before_;  // 0 without a console
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const Utf8Console console;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(floater::platform::win32::Narrow(argv[i]));
    return floater::frames::RunTool(args);
}
