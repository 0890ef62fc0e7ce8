// The test client's commands, each given the arguments after its name.
#pragma once

#include <string>
#include <vector>

namespace floater::wlprobe {

int runWindow(const std::vector<std::string>& args);
int runInputMap(const std::vector<std::string>& args);
int runDevices(const std::vector<std::string>& args);
int runKey(const std::vector<std::string>& args);
int runDrag(const std::vector<std::string>& args);
int runMove(const std::vector<std::string>& args);

}  // namespace floater::wlprobe
