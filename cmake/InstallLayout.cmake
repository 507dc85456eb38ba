# Where an install (cmake --install, the Debian package) puts the keyer,
# relative to the install prefix:
#   bin/vesk2-keyer                           the program
#   lib/<multiarch>/vesk2-voice-keyer/        its plugin folder (the digit display)
#   share/vesk2-voice-keyer/                  the shipped data a per-user
#                                             program folder is seeded from
# The program finds the plugin folder and the shipped data relative to its
# own folder, so the layout holds for any prefix.
set(VESK_INSTALL_PROGRAM_NAME vesk2-keyer)
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(VESK_INSTALL_PLUGIN_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/vesk2-voice-keyer)
else()
  set(VESK_INSTALL_PLUGIN_DIR lib/vesk2-voice-keyer)
endif()
set(VESK_INSTALL_DATA_DIR share/vesk2-voice-keyer)
