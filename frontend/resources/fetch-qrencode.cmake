# cmake -DOUT=<dir> -DFETCH=<ON|OFF> -DSTAMP=<file> -P fetch-qrencode.cmake
# Downloads libqrencode4 and qrencode with apt-get into OUT. Failing is not an error.
file(MAKE_DIRECTORY "${OUT}")
set(result "not fetched")
if(FETCH)
  find_program(APT_GET apt-get)
  if(APT_GET)
    execute_process(COMMAND "${APT_GET}" download libqrencode4 qrencode
                    WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE rc TIMEOUT 180
                    OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
      set(result "fetched")
    endif()
  endif()
endif()
file(GLOB debs "${OUT}/*.deb")
if(NOT result STREQUAL "fetched")
  message(STATUS "qrencode packages ${result}: the front end will carry none")
endif()
file(WRITE "${STAMP}" "${result}\n")
