// What happens around the program's entry: an error that escapes it ends the program with
// exit code 1 after a report; otherwise it exits 0.
#pragma once

namespace floater::platform {

int RunProgram(void (*entry)());

}  // namespace floater::platform
