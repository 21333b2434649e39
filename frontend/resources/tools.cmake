# Programs the front end carries and installs at start: the USB-reset tool (built here) and
# Debian's qrencode packages (fetched into the build tree once, never committed). A build
# that cannot fetch the packages carries none; the front end then skips their install.
option(VM_FETCH_QRENCODE "Fetch the qrencode packages that the front end carries" ON)

set(_tools_dir ${CMAKE_CURRENT_BINARY_DIR}/tools_resources)
set(_qr_stamp ${_tools_dir}/qrencode.stamp)

add_custom_command(OUTPUT ${_qr_stamp}
  COMMAND ${CMAKE_COMMAND} -DOUT=${_tools_dir}/debs -DFETCH=${VM_FETCH_QRENCODE}
          -DSTAMP=${_qr_stamp} -P ${CMAKE_CURRENT_LIST_DIR}/fetch-qrencode.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fetch-qrencode.cmake
  COMMENT "Fetching the qrencode packages carried by the front end")

add_custom_command(OUTPUT ${_tools_dir}/frontend_tools_qrc.cpp
  COMMAND ${CMAKE_COMMAND} -DUSBRESET=$<TARGET_FILE:usbreset> -DDEBS=${_tools_dir}/debs
          -DOUT_DIR=${_tools_dir} -DRCC=$<TARGET_FILE:Qt5::rcc>
          -P ${CMAKE_CURRENT_LIST_DIR}/embed-tools.cmake
  DEPENDS usbreset ${_qr_stamp} ${CMAKE_CURRENT_LIST_DIR}/embed-tools.cmake
  COMMENT "Embedding usbreset and the qrencode packages")

# An object library: the resources register themselves when the program starts.
add_library(frontend_tools_resources OBJECT ${_tools_dir}/frontend_tools_qrc.cpp)
set_target_properties(frontend_tools_resources PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(frontend_tools_resources PRIVATE Qt5::Core)
