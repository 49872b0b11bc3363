# Tests of the headless display: timers, paints, keys, closing and refusal.
quorbel_add_test(window_tests window_headless_test.cpp LIBS platform_window)
