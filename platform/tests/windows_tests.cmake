# Tests of the Windows back end's plain parts, run under wine: the key table, the gamepads on a
# scripted XInput, the presenter through GDI into memory, the files and processes services on the Windows functions, and the PNG
# writer on zlib.
quorbel_add_test(windows_keys_tests windows_keys_test.cpp LIBS platform_window)
quorbel_add_test(windows_gamepads_tests windows_gamepads_test.cpp LIBS platform_window)
quorbel_add_test(windows_presenter_tests windows_presenter_test.cpp LIBS platform_window platform_text quorbel_testing
                 gdi32)
quorbel_add_test(windows_system_tests windows_files_test.cpp windows_processes_test.cpp
                 LIBS platform_system quorbel_testing)
add_dependencies(windows_system_tests stub_program)
target_compile_definitions(windows_system_tests PRIVATE STUB_PROGRAM="$<TARGET_FILE:stub_program>")
quorbel_add_test(windows_png_tests windows_png_test.cpp LIBS platform_canvas quorbel_testing ZLIB::ZLIB)
