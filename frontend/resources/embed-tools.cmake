# cmake -DUSBRESET=<file> -DDEBS=<dir> -DOUT_DIR=<dir> -DRCC=<rcc> -P embed-tools.cmake
# Writes the resource file of the carried programs and compiles it with rcc.
file(MAKE_DIRECTORY "${OUT_DIR}")
file(COPY_FILE "${USBRESET}" "${OUT_DIR}/usbreset" ONLY_IF_DIFFERENT)
set(entries "    <file alias=\"usbreset\">usbreset</file>\n")
file(GLOB lib_deb "${DEBS}/libqrencode4_*.deb")
file(GLOB tool_deb "${DEBS}/qrencode_*.deb")
list(LENGTH lib_deb n_lib)
list(LENGTH tool_deb n_tool)
if(n_lib EQUAL 1 AND n_tool EQUAL 1)
  file(COPY_FILE "${lib_deb}" "${OUT_DIR}/libqrencode.deb" ONLY_IF_DIFFERENT)
  file(COPY_FILE "${tool_deb}" "${OUT_DIR}/qrencode.deb" ONLY_IF_DIFFERENT)
  string(APPEND entries "    <file alias=\"libqrencode.deb\">libqrencode.deb</file>\n")
  string(APPEND entries "    <file alias=\"qrencode.deb\">qrencode.deb</file>\n")
endif()
set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n${entries}  </qresource>\n</RCC>\n")
file(WRITE "${OUT_DIR}/frontend_tools.qrc" "${qrc}")
execute_process(COMMAND "${RCC}" --name frontend_tools --no-compress
                        -o "${OUT_DIR}/frontend_tools_qrc.cpp" "${OUT_DIR}/frontend_tools.qrc"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rcc failed on the carried programs")
endif()
