# Tests of the desktop back end: its key and gamepad tables and the opening scale without a
# display, and its opening, the gamepads and the presenting on a private X server.
quorbel_add_test(display_scale_tests display_scale_test.cpp LIBS platform_window)
quorbel_add_test(desktop_input_tests desktop_input_test.cpp LIBS platform_window PkgConfig::SDL2 PkgConfig::X11)
quorbel_add_test(gamepad_desktop_tests gamepad_desktop_test.cpp LIBS platform_window platform_virtual_gamepad
                 quorbel_testing LABELS desktop)
quorbel_add_test(desktop_display_tests desktop_display_test.cpp LIBS platform_window quorbel_testing LABELS desktop)
quorbel_add_test(desktop_presenter_tests desktop_presenter_test.cpp LIBS platform_window quorbel_testing PkgConfig::SDL2
                 PkgConfig::X11 LABELS desktop)
