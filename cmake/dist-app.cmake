# The application shell's files in the program folder: the user guide opened
# from the help window and the password store a fresh copy opens with.
add_executable(velorama-ship ${PROJECT_SOURCE_DIR}/src/app/ship/main.cpp)
target_link_libraries(velorama-ship PRIVATE velorama_core Qt6::Gui Qt6::Svg)

set(VELORAMA_GUIDE ${VELORAMA_DIST_DIR}/Guida.pdf)
add_custom_command(
    OUTPUT ${VELORAMA_GUIDE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELORAMA_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:velorama-ship> guide ${VELORAMA_GUIDE} ${PROJECT_SOURCE_DIR}/resources/app
    DEPENDS velorama-ship ${PROJECT_SOURCE_DIR}/resources/app/splash.svg
    COMMENT "Writing the user guide Guida.pdf"
    VERBATIM)
add_custom_target(app-guide ALL DEPENDS ${VELORAMA_GUIDE})

# Written only where the program folder has no store yet: a password the user
# has changed survives every rebuild.
add_custom_target(app-store ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELORAMA_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:velorama-ship> store ${VELORAMA_DIST_DIR}
    DEPENDS velorama-ship
    VERBATIM)

if(TARGET tst_guide)
    add_dependencies(tst_guide app-guide app-store)
endif()
if(TARGET tst_guide)
    target_compile_definitions(tst_guide PRIVATE VELORAMA_SHIP="$<TARGET_FILE:velorama-ship>")
endif()
