# Files the system set-up installs. The scripts and settings under setup/ are ours; three
# more are build inputs that cannot be produced here. Each option names a file to embed;
# without it the build embeds an empty placeholder and the set-up step logs that it has
# nothing to install.
set(VM_SFTP_PACKAGES_ZIP "" CACHE FILEPATH
    "Zip with the folder SFTP of Debian packages that the PC set-up installs (SFTPd.zip)")
set(VM_ARM_ZIP_BINARY "" CACHE FILEPATH
    "The zip tool built for the ARM board, installed on machine type 3")
set(VM_ARM_LAUNCHER "" CACHE FILEPATH
    "The launcher built for the ARM board, the fallback copy on machine types 6, 7 and 10")

set(_inputs_dir ${CMAKE_CURRENT_BINARY_DIR}/setup_inputs)
file(MAKE_DIRECTORY ${_inputs_dir})
foreach(pair "VM_SFTP_PACKAGES_ZIP;SFTPd.zip" "VM_ARM_ZIP_BINARY;zip"
             "VM_ARM_LAUNCHER;LaunchGuardian_ARM")
  list(GET pair 0 var)
  list(GET pair 1 name)
  if(${var})
    if(NOT EXISTS "${${var}}")
      message(FATAL_ERROR "${var}: ${${var}} does not exist")
    endif()
    configure_file("${${var}}" ${_inputs_dir}/${name} COPYONLY)
  else()
    # Rewritten only when its content changes: a new time stamp at every configure would
    # build the resources, and link the launcher, again each time.
    file(CONFIGURE OUTPUT ${_inputs_dir}/${name} CONTENT "")
  endif()
endforeach()

set(_setup_dir ${CMAKE_CURRENT_LIST_DIR}/setup)
set(_entries "")
foreach(name rc.local zelvo.sh sudo.desktop upSudoers.sh def.txt zelvo-login.sh grub
             sysctl.conf apport S99StartUpZelvo.sh zelvo_ARM.sh)
  string(APPEND _entries "    <file alias=\"${name}\">${_setup_dir}/${name}</file>\n")
endforeach()
foreach(name SFTPd.zip zip LaunchGuardian_ARM)
  string(APPEND _entries "    <file alias=\"${name}\">${_inputs_dir}/${name}</file>\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/launcher_setup.qrc CONTENT
"<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n${_entries}  </qresource>\n</RCC>\n")

add_library(launcher_setup_resources OBJECT ${CMAKE_CURRENT_BINARY_DIR}/launcher_setup.qrc)
target_link_libraries(launcher_setup_resources PRIVATE Qt5::Core)
