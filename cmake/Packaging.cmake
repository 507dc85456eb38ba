# Installing the keyer (cmake --install) and its Debian package (make package,
# which writes build/vesk2-voice-keyer_<version>_<arch>.deb). The layout is in
# InstallLayout.cmake; the shipped data (skins, the two-tone file, the help
# guide) is installed by the rules beside the files that make it.

set(VESK_APP_ID org.vesk2.VoiceKeyer)
set(VESK_LINUX_DIR ${PROJECT_SOURCE_DIR}/keyer/resources/linux)
set(VESK_ICON_DIR ${PROJECT_SOURCE_DIR}/keyer/resources/icons)

# The program, under the lower-case name Linux commands have.
install(PROGRAMS $<TARGET_FILE:VESK-2-VoiceKeyer>
  DESTINATION bin RENAME ${VESK_INSTALL_PROGRAM_NAME})
# A renamed program is not a target's install, which install/strip and the
# package's stripping would handle: it is stripped here when they ask.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\"
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${VESK_INSTALL_PROGRAM_NAME}\")
  endif()")
# The digit display library, in the plugin folder the program looks in.
install(TARGETS VeskDigitDisplay LIBRARY DESTINATION ${VESK_INSTALL_PLUGIN_DIR})

# The desktop's launcher entry, software-centre description and icons.
install(FILES ${VESK_LINUX_DIR}/${VESK_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${VESK_LINUX_DIR}/${VESK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${VESK_ICON_DIR}/icon-48.png
  DESTINATION share/icons/hicolor/48x48/apps RENAME ${VESK_APP_ID}.png)
install(FILES ${VESK_ICON_DIR}/icon-128.png
  DESTINATION share/icons/hicolor/128x128/apps RENAME ${VESK_APP_ID}.png)
install(FILES ${VESK_ICON_DIR}/icon.svg
  DESTINATION share/icons/hicolor/scalable/apps RENAME ${VESK_APP_ID}.svg)

# The manual page, compressed as manual pages are installed.
set(VESK_MAN_PAGE ${CMAKE_BINARY_DIR}/man/vesk2-keyer.1.gz)
add_custom_command(OUTPUT ${VESK_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND gzip -9 -n -c ${VESK_LINUX_DIR}/vesk2-keyer.1 > ${VESK_MAN_PAGE}
  DEPENDS ${VESK_LINUX_DIR}/vesk2-keyer.1
  COMMENT "Compressing the manual page vesk2-keyer(1)")
add_custom_target(man-page ALL DEPENDS ${VESK_MAN_PAGE})
install(FILES ${VESK_MAN_PAGE} DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/vesk2-voice-keyer)

# The package's version: the program's version and the revision it is made
# from (3.5+git<commits>.<hash>), read when the build is configured.
set(VESK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-list --count HEAD
  OUTPUT_VARIABLE vesk_commits RESULT_VARIABLE vesk_no_count
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse --short HEAD
  OUTPUT_VARIABLE vesk_hash RESULT_VARIABLE vesk_no_hash
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT vesk_no_count AND NOT vesk_no_hash)
  string(APPEND VESK_PACKAGE_VERSION "+git${vesk_commits}.${vesk_hash}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk2-voice-keyer)
set(CPACK_PACKAGE_VERSION ${VESK_PACKAGE_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "VESK-2 Voice Keyer developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "digital voice keyer for amateur-radio stations")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "digital voice keyer for amateur-radio stations
 VESK-2 Voice Keyer records short voice messages into four memories and
 sends them with one click or one function key, keying the transmitter
 through a serial port's RTS or DTR line (or on VOX), with loops and pauses.
 It identifies the station every ten minutes, keeps a rolling recording of
 the receiver to replay or save, keys the transmitter for tuning and
 broadcasts MP3 bulletins.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program and the plugin link, as dpkg-shlibdeps finds them,
# and those the keyer opens at run time (SDL2, Hamlib): the packages that
# hold the libraries the build found.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(vesk_runtime_packages "")
foreach(real IN ITEMS ${VESK_SDL2_REAL} ${VESK_HAMLIB_REAL})
  execute_process(COMMAND dpkg-query -S ${real}
    OUTPUT_VARIABLE vesk_owner RESULT_VARIABLE vesk_unowned ERROR_QUIET)
  if(NOT vesk_unowned AND vesk_owner MATCHES "^([^:, ]+)")
    list(APPEND vesk_runtime_packages ${CMAKE_MATCH_1})
  else()
    message(WARNING "No Debian package holds ${real}: the package will not depend on it")
  endif()
endforeach()
list(JOIN vesk_runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
