# floater_wayland_protocol(<target> <xml>): generates the client header and the glue code of
# a Wayland protocol with wayland-scanner and adds them to <target>; the header is found as
# "<name>-client-protocol.h".
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

function(floater_wayland_protocol target xml)
  get_filename_component(name "${xml}" NAME_WE)
  set(dir "${CMAKE_BINARY_DIR}/wayland-protocols")
  set(header "${dir}/${name}-client-protocol.h")
  set(code "${dir}/${name}-protocol.c")
  if(NOT TARGET floater_protocol_${name})
    add_custom_command(OUTPUT "${header}" "${code}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
      COMMAND ${WAYLAND_SCANNER} client-header "${xml}" "${header}"
      COMMAND ${WAYLAND_SCANNER} private-code "${xml}" "${code}"
      DEPENDS "${xml}" VERBATIM)
    add_library(floater_protocol_${name} OBJECT "${code}" "${header}")
    # The glue refers to the core protocol's interfaces, which libwayland-client holds.
    target_include_directories(floater_protocol_${name} PUBLIC "${dir}")
    target_link_libraries(floater_protocol_${name} PUBLIC PkgConfig::WaylandClient)
  endif()
  target_link_libraries(${target} PRIVATE floater_protocol_${name})
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:floater_protocol_${name}>)
endfunction()
