quorbel_add_test(window_tests window_headless_test.cpp LIBS platform_window)
quorbel_add_test(frame_pacing_tests frame_pacing_test.cpp LIBS platform_window)
quorbel_add_test(changed_area_tests changed_area_test.cpp LIBS platform_window)
quorbel_add_test(held_keys_tests held_keys_test.cpp LIBS platform_window)
quorbel_add_test(display_scale_tests display_scale_test.cpp LIBS platform_window)
quorbel_add_test(desktop_input_tests desktop_input_test.cpp LIBS platform_window PkgConfig::SDL2 PkgConfig::X11)
quorbel_add_test(gamepad_desktop_tests gamepad_desktop_test.cpp LIBS platform_window platform_virtual_gamepad
                 quorbel_testing LABELS desktop)

# The web back end's key mapping is plain code on strings, tested here on the desktop build.
quorbel_add_test(web_keys_tests web_keys_test.cpp ../web_keys.cpp LIBS platform_canvas)
