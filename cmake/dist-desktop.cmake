# The menu entry, the icon (SVG and PNG sizes) and the script that puts both in
# the user's application menu, laid beside the program in the program folder.
set(VELORAMA_ICON_DIR ${VELORAMA_DIST_DIR}/icons)
set(VELORAMA_ICON_PNGS)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND VELORAMA_ICON_PNGS ${VELORAMA_ICON_DIR}/velorama-${size}.png)
endforeach()
add_custom_command(
    OUTPUT ${VELORAMA_ICON_PNGS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELORAMA_ICON_DIR}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:velorama-ship> icons ${PROJECT_SOURCE_DIR}/resources/app/velorama.svg ${VELORAMA_ICON_DIR}
    DEPENDS velorama-ship ${PROJECT_SOURCE_DIR}/resources/app/velorama.svg
    COMMENT "Drawing the program's icon for desktop menus"
    VERBATIM)
add_custom_command(
    OUTPUT ${VELORAMA_DIST_DIR}/velorama.desktop ${VELORAMA_ICON_DIR}/velorama.svg
           ${VELORAMA_DIST_DIR}/install-desktop.sh
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELORAMA_ICON_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/desktop/velorama.desktop ${VELORAMA_DIST_DIR}/
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/app/velorama.svg ${VELORAMA_ICON_DIR}/
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/scripts/install-desktop.sh ${VELORAMA_DIST_DIR}/
    DEPENDS ${PROJECT_SOURCE_DIR}/desktop/velorama.desktop ${PROJECT_SOURCE_DIR}/resources/app/velorama.svg
            ${PROJECT_SOURCE_DIR}/scripts/install-desktop.sh
    VERBATIM)
add_custom_target(desktop-files ALL DEPENDS ${VELORAMA_ICON_PNGS} ${VELORAMA_DIST_DIR}/velorama.desktop)
if(TARGET tst_desktop)
  add_dependencies(tst_desktop desktop-files velorama)
endif()
