# vm_add_test(NAME <name> SOURCES <files...> LIBS <targets...> LABELS <unit|integration|gui> [TIMEOUT s])
# Every test runs offscreen with a private runtime folder; each test makes its own temporary
# locations root through tests/support, so nothing touches the machine's fixed locations.
function(vm_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE testsupport Qt5::Test ${T_LIBS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(rt "${CMAKE_BINARY_DIR}/xdg-runtime")
  file(MAKE_DIRECTORY "${rt}")
  file(CHMOD "${rt}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS "${T_LABELS}"
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${rt};VM_TEST_ARTIFACTS=${CMAKE_BINARY_DIR}/test-artifacts;VM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
