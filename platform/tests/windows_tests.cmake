# Tests of the Windows back end's plain parts, run under wine: the key table, the gamepads on a
# scripted XInput, the presenter through GDI into memory, the files and processes services on the Windows functions, and the PNG
# writer on zlib.
quorbel_add_test(windows_keys_tests windows_keys_test.cpp LIBS platform_window)
quorbel_add_test(windows_gamepads_tests windows_gamepads_test.cpp LIBS platform_window)
# The gamepad tests run in a folder of their own with a planted xinput1_4.dll beside them, which
# the system's XInput must never be taken from. (wine takes its own DLLs before any found by
# name unless told otherwise, as windows.sh tells it for this program.)
add_library(planted_xinput SHARED planted_xinput.cpp)
set_target_properties(planted_xinput PROPERTIES OUTPUT_NAME xinput1_4 PREFIX ""
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/planted-xinput)
target_include_directories(planted_xinput PRIVATE ${PROJECT_SOURCE_DIR})
target_link_options(planted_xinput PRIVATE -static)
set_target_properties(windows_gamepads_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/planted-xinput)
add_dependencies(windows_gamepads_tests planted_xinput)
quorbel_add_test(windows_presenter_tests windows_presenter_test.cpp LIBS platform_window platform_text quorbel_testing
                 gdi32)
quorbel_add_test(windows_system_tests windows_files_test.cpp windows_processes_test.cpp
                 LIBS platform_system quorbel_testing)
add_dependencies(windows_system_tests stub_program)
target_compile_definitions(windows_system_tests PRIVATE STUB_PROGRAM="$<TARGET_FILE:stub_program>")
quorbel_add_test(windows_png_tests windows_png_test.cpp LIBS platform_canvas quorbel_testing ZLIB::ZLIB)

# The window's loop, which needs an X server under wine that CTest's runs do not have: built
# with the tests and run by windows/tests/gui_test.sh on its own server. The close signal's test
# is a program of its own, since a signal stays noted for the rest of the process.
foreach(test windows_display_tests windows_close_signal_tests)
    string(REGEX REPLACE "_tests$" "_test.cpp" source ${test})
    add_executable(${test} ${source})
    target_link_libraries(${test} PRIVATE platform_window GTest::gtest GTest::gtest_main)
endforeach()
