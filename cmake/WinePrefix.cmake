# The tests that make and remove the Wine prefix a test run shares (tools/wine-prefix.sh), as
# the fixture `wine_prefix`. Tests that run under Wine require it and get
# FLOATER_WINE_PREFIX_FILE, the file that names the prefix, from floater_wine_prefix_env.
set(floater_wine_prefix_file ${CMAKE_BINARY_DIR}/wine-prefix.path)
set(floater_wine_prefix_env FLOATER_WINE_PREFIX_FILE=${floater_wine_prefix_file})

function(floater_wine_prefix_fixture)
  set(script ${PROJECT_SOURCE_DIR}/tools/wine-prefix.sh)
  add_test(NAME wine_prefix_make COMMAND ${script} make ${floater_wine_prefix_file})
  add_test(NAME wine_prefix_remove COMMAND ${script} remove ${floater_wine_prefix_file})
  set_tests_properties(wine_prefix_make PROPERTIES FIXTURES_SETUP wine_prefix LABELS wine
    TIMEOUT 300)
  set_tests_properties(wine_prefix_remove PROPERTIES FIXTURES_CLEANUP wine_prefix LABELS wine)
endfunction()
