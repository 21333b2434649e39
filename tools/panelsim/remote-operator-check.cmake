# The README's operator recipe, run as written from the top folder:
#   panelsim --launcher --remote ftp --orders tools/panelsim/remote-operator.ini
# Its order file holds a good theme download, a file the server does not hold and a name that
# climbs out of the order folder, so the run ends with status 1 by design: the missing file is
# given up after its two failed tries and the "../" name is refused (or, where the launcher
# lets the name through, given up); neither is reported done, and the installs they would have
# made are dropped with them. A status other than 1, or an outcome other than these, fails.
# The theme install stops the front end and the launcher starts it again: those lines (the
# recorded killall, the launcher's "Chiuso" and "Avvio") stand under the theme's [COPY] order,
# which set them off, and under no other order.
# Called as: cmake -DPANELSIM=... -DSOURCE_DIR=... -DSANDBOX=... -DSHOTS=... -P remote-operator-check.cmake
file(REMOVE_RECURSE "${SANDBOX}")
execute_process(COMMAND "${PANELSIM}" --launcher --remote ftp --orders tools/panelsim/remote-operator.ini
                        --root "${SANDBOX}" --shots "${SHOTS}"
                WORKING_DIRECTORY "${SOURCE_DIR}" TIMEOUT 290
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")

set(expected
  "\n    order \\[DOWNLOAD\\]Thema\\.vzk=01/01/2025 08:00: done\n"
  "\n    order \\[COPY\\]Thema\\.vzk=01/01/2025 08:00: done\n"
  "\n    order \\[DOWNLOAD\\]Missing\\.vzk=01/01/2025 08:01: failed 2 times, given up\n"
  "\n    order \\[COPY\\]Missing\\.vzk=01/01/2025 08:01: not run, dropped with its download\n"
  "\n    order \\[DOWNLOAD\\]\\.\\./Thema\\.vzk=01/01/2025 08:02: (name refused|failed [0-9]+ times?, given up)\n"
  "\n    order \\[COPY\\]\\.\\./Thema\\.vzk=01/01/2025 08:02: (not run, dropped with its download|name refused)\n"
  "\nremote: 6 orders: 2 done, [23] failed, [12] not run with them. 0 ignored section\\(s\\)\n"
  "\ntheme installed: "
  "\nremote: exit status 1\n")
set(faults)
foreach(pattern IN LISTS expected)
  if(NOT output MATCHES "${pattern}")
    list(APPEND faults "missing: ${pattern}")
  endif()
endforeach()
if(output MATCHES "\n    order \\[[A-Z]+\\](Missing|\\.\\./Thema)\\.vzk=[^\n]*: done")
  list(APPEND faults "the missing file or the ../ name is reported done")
endif()
# An order's block: its heading, then its lines, each indented by four blanks.
set(block "(    [^\n]*\n)*")
set(restart "    command  [0-9:]+ killall JQVMORVANE\n" "    launcher [0-9:]+ Chiuso JQVMORVANE\n"
            "    launcher [0-9:]+ Avvio JQVMORVANE\n")
foreach(line IN LISTS restart)
  if(NOT output MATCHES "\norder \\[COPY\\]Thema\\.vzk=[^\n]*: done \\(settled after [0-9]+ s\\):\n${block}${line}")
    list(APPEND faults "not under the theme's install: ${line}")
  endif()
  if(output MATCHES "\n(order \\[DOWNLOAD\\]|order \\[COPY\\](Missing|\\.\\./)|the order file)[^\n]*\n${block}${line}")
    list(APPEND faults "under another order than the theme's install: ${line}")
  endif()
endforeach()
if(NOT status EQUAL 1)
  list(APPEND faults "exit status ${status}, not 1")
endif()
if(faults)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "the operator's run:\n  ${faults}")
endif()
message("the operator's run: exit status 1 and the outcomes expected")
