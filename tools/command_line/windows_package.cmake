# The Windows build: panoclip.exe at the top of the build tree, and the windows_zip
# target's panoclip-VERSION-windows.zip of panoclip.exe, the manual page as text and
# the licence.
find_program(ZIP_EXECUTABLE zip REQUIRED)
find_program(GROFF_EXECUTABLE groff REQUIRED)
set_target_properties(panoclip PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(windows_man_page ${CMAKE_CURRENT_BINARY_DIR}/panoclip.1)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/panoclip.1.in ${windows_man_page} @ONLY)
set(windows_zip ${CMAKE_BINARY_DIR}/panoclip-${PROJECT_VERSION}-windows.zip)
add_custom_command(
    OUTPUT ${windows_zip}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/package/make_windows_zip.py
            $<TARGET_FILE:panoclip> ${windows_man_page} ${CMAKE_SOURCE_DIR}/COPYING ${GROFF_EXECUTABLE} ${windows_zip}
    DEPENDS panoclip ${windows_man_page} ${CMAKE_SOURCE_DIR}/COPYING ${CMAKE_SOURCE_DIR}/package/make_windows_zip.py
    COMMENT "Making panoclip-${PROJECT_VERSION}-windows.zip"
    VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${windows_zip})
