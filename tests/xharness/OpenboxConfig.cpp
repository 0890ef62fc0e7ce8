/*
 * Prepares an openbox run without starting it. openboxLaunch first has the fixed rc.xml written
 * below the given home, then returns ProcessOptions naming that file, ready to be handed to a
 * Process.
 */
#include "xharness/OpenboxConfig.h"

#include <fstream>
#include <stdexcept>

#include "xharness/ManagerHome.h"

namespace floater::xharness {

namespace {

// The text begins right after the opening parenthesis because an XML declaration must be the very
// first thing in the document.
constexpr const char* kRcXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus>
    <focusNew>yes</focusNew>
    <followMouse>no</followMouse>
  </focus>
  <placement>
    <policy>Smart</policy>
    <center>yes</center>
    <monitor>Primary</monitor>
  </placement>
  <theme>
    <name>Clearlooks</name>
    <keepBorder>yes</keepBorder>
    <animateIconify>no</animateIconify>
  </theme>
  <desktops>
    <number>1</number>
  </desktops>
  <mouse>
    <dragThreshold>1</dragThreshold>
    <doubleClickTime>500</doubleClickTime>
    <context name="Frame">
      <mousebind button="A-Left" action="Press">
        <action name="Focus"/><action name="Raise"/>
      </mousebind>
      <mousebind button="A-Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Client">
      <mousebind button="Left" action="Press">
        <action name="Focus"/><action name="Raise"/>
      </mousebind>
    </context>
  </mouse>
</openbox_config>
)";

}  // namespace

std::filesystem::path writeOpenboxConfig(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::filesystem::path path = dir / "rc.xml";
    std::ofstream out(path);
    out << kRcXml;
    // A failed open leaves the stream in a failed state too, so this one check also covers a path
    // that could not be opened.
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path;
}

ProcessOptions openboxLaunch(const std::string& displayName, const std::filesystem::path& home,
                             const std::filesystem::path& logDir) {
    // This folder is openbox's place under the XDG_CONFIG_HOME that managerEnvironment sets.
    // Creating it creates `home` as well, which must exist before the child changes into it as its
    // workDir.
    const std::filesystem::path config = writeOpenboxConfig(home / "config" / "openbox");
    return ProcessOptions{.argv = {"openbox", "--sm-disable", "--config-file", config.string()},
                          .workDir = home,
                          .env = managerEnvironment(displayName, home),
                          .logDir = logDir,
                          .name = "openbox"};
}

}  // namespace floater::xharness
