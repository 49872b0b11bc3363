quorbel_add_test(window_tests window_headless_test.cpp LIBS platform_window)
quorbel_add_test(frame_pacing_tests frame_pacing_test.cpp LIBS platform_window)
quorbel_add_test(changed_area_tests changed_area_test.cpp LIBS platform_window)
quorbel_add_test(display_scale_tests display_scale_test.cpp LIBS platform_window)

# The web back end's key mapping is plain code on strings, tested here on the desktop build.
quorbel_add_test(web_keys_tests web_keys_test.cpp ../web_keys.cpp LIBS platform_canvas)
