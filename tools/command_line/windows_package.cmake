# The Windows build: panoclip.exe at the top of the build tree, and the windows_zip
# target's panoclip-VERSION-windows.zip, the release for DOSBox users: the DOS programs
# and the web page of the native build in PANOCLIP_DOS_BUILD_DIR (the same bytes), their
# manual, panoclip.exe, a README.TXT for Windows and the licence (package/make_windows_zip.py).
find_program(ZIP_EXECUTABLE zip REQUIRED)
set_target_properties(panoclip PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(PANOCLIP_DOS_BUILD_DIR "" CACHE PATH "a native build whose DOS programs the Windows zip holds")
if(NOT PANOCLIP_DOS_BUILD_DIR)
    message(STATUS "No PANOCLIP_DOS_BUILD_DIR: no Windows zip (scripts/build-windows.sh gives one)")
    return()
endif()
set(windows_zip ${CMAKE_BINARY_DIR}/panoclip-${PROJECT_VERSION}-windows.zip)
set(dos_build_files PANOCLIP.COM UNVEIL.COM PANOCLIP.map web/panoclip.html)
list(TRANSFORM dos_build_files PREPEND ${PANOCLIP_DOS_BUILD_DIR}/)
add_custom_command(
    OUTPUT ${windows_zip}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/package/make_windows_zip.py
            $<TARGET_FILE:panoclip> ${PANOCLIP_DOS_BUILD_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION}
            ${PANOCLIP_LICENCE} ${PANOCLIP_TOOL_LICENCE} ${windows_zip}
    DEPENDS panoclip ${dos_build_files} ${CMAKE_SOURCE_DIR}/COPYING ${CMAKE_SOURCE_DIR}/package/make_windows_zip.py
            ${CMAKE_SOURCE_DIR}/package/make_package.py ${CMAKE_SOURCE_DIR}/package/manual.txt
            ${CMAKE_SOURCE_DIR}/package/windows_readme.txt
    COMMENT "Making panoclip-${PROJECT_VERSION}-windows.zip"
    VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${windows_zip})
