# The program folder as an archive for another Debian 12 machine:
#   cmake --build build && (cd build && cpack)
# writes build/Velorama-<version>-linux-x86_64.tar.gz holding Velorama/: the
# program, velorama-cli, the user guide, a fresh password store, the menu entry
# with its icons and the script that installs them. Nothing the program wrote
# while it ran here (archives, photos, attachments, a changed password) goes in.
install(TARGETS velorama velorama-cli RUNTIME DESTINATION Velorama)
install(FILES ${VELORAMA_DIST_DIR}/Guida.pdf ${VELORAMA_DIST_DIR}/velorama.desktop DESTINATION Velorama)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/install-desktop.sh DESTINATION Velorama)
install(DIRECTORY ${VELORAMA_DIST_DIR}/icons DESTINATION Velorama)
# The first-run password store, made afresh in the staging folder.
install(CODE "execute_process(COMMAND \${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                      $<TARGET_FILE:velorama-ship> store \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/Velorama\"
                      RESULT_VARIABLE status)
              if(NOT status EQUAL 0)
                message(FATAL_ERROR \"velorama-ship could not write the password store\")
              endif()")

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME Velorama)
set(CPACK_PACKAGE_VENDOR Velorama)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Velorama-${PROJECT_VERSION}-linux-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(TARGET tst_package)
  target_compile_definitions(tst_package PRIVATE VELORAMA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_dependencies(tst_package velorama velorama-cli velorama-ship app-guide desktop-files)
endif()
