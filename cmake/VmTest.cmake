# vm_add_test(NAME <name> SOURCES <files...> LIBS <targets...> LABELS <unit|integration|gui> [TIMEOUT s])
# Every test runs offscreen with a private runtime folder; each test makes its own temporary
# locations root through tests/support, so nothing touches the machine's fixed locations.
function(vm_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  # Tests of the front end get its test doubles too (players that play nothing).
  if("frontend" IN_LIST T_LIBS)
    list(APPEND T_LIBS frontend_testdoubles)
  endif()
  target_link_libraries(${T_NAME} PRIVATE testsupport Qt5::Test ${T_LIBS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(rt "${CMAKE_BINARY_DIR}/xdg-runtime")
  file(MAKE_DIRECTORY "${rt}")
  file(CHMOD "${rt}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  # Libraries that keep caches and settings under the home folder (GStreamer's registry, Qt's
  # settings) write into the build tree during a test run, never into the user's home.
  set(home "${CMAKE_BINARY_DIR}/test-home")
  file(MAKE_DIRECTORY "${home}/.cache")
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS "${T_LABELS}"
    TIMEOUT ${T_TIMEOUT}
    # A run with skipped cases and no failure shows as skipped, not passed; a failure still fails.
    SKIP_REGULAR_EXPRESSION "Totals: [0-9]+ passed, 0 failed, [1-9][0-9]* skipped"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${rt};HOME=${home};XDG_CACHE_HOME=${home}/.cache;XDG_CONFIG_HOME=${home}/.config;VM_TEST_ARTIFACTS=${CMAKE_BINARY_DIR}/test-artifacts;VM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
