quorbel_add_test(window_tests window_headless_test.cpp LIBS platform_window)
quorbel_add_test(desktop_input_tests desktop_input_test.cpp LIBS platform_window PkgConfig::SDL2 PkgConfig::X11)
