/*
 * Reads a process's /proc entries afresh on each call and keeps nothing between calls. The two
 * status numbers share one lookup by field name, while the other queries walk a directory or parse
 * one line. An entry that cannot be opened gives nullopt, except in hasEnded, where it is the
 * answer.
 */
#include "ProcessStats.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace floater::xtest {

namespace {

std::filesystem::path procPath(pid_t pid, const char* entry) {
    return std::filesystem::path("/proc") / std::to_string(pid) / entry;
}

}  // namespace

std::optional<int> openFdCount(pid_t pid) {
    std::error_code error;
    std::filesystem::directory_iterator entries(procPath(pid, "fd"), error);
    if (error) return std::nullopt;
    int count = 0;
    for (auto it = entries; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) return std::nullopt;
        ++count;
    }
    return count;
}

namespace {

// The number after `field` ("VmRSS:") in /proc/<pid>/status.
std::optional<long> statusNumber(pid_t pid, const std::string& field) {
    std::ifstream status(procPath(pid, "status"));
    std::string key;
    // Each pass reads the first word of a line and then drops the rest, so a value is not mistaken
    // for a field name.
    while (status >> key) {
        if (key == field) {
            long number = 0;
            if (status >> number) return number;
            return std::nullopt;
        }
        status.ignore(4096, '\n');
    }
    return std::nullopt;
}

}  // namespace

std::optional<long> residentKiB(pid_t pid) { return statusNumber(pid, "VmRSS:"); }

std::optional<long> voluntarySwitches(pid_t pid) {
    return statusNumber(pid, "voluntary_ctxt_switches:");
}

bool hasEnded(pid_t pid) {
    // "pid (name) state ...": the name may hold spaces and parentheses, the state follows
    // the last ')'.
    std::ifstream stat(procPath(pid, "stat"));
    std::string text;
    if (!std::getline(stat, text)) return true;
    const std::size_t close = text.rfind(')');
    // For "7 (a) b) Z 1" the text after the last parenthesis is " Z 1", hence true.
    return close == std::string::npos || text.substr(close + 1).starts_with(" Z");
}

}  // namespace floater::xtest
