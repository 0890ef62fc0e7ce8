# The warnings every target of ours is built with (floater_warnings), errors with
# FLOATER_WERROR; shared by the program's build and the build machine's tools of a cross build.
option(FLOATER_WERROR "Treat warnings as errors" OFF)
add_library(floater_warnings INTERFACE)
target_compile_options(floater_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(FLOATER_WERROR)
  target_compile_options(floater_warnings INTERFACE -Werror)
endif()
