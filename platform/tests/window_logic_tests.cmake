# Tests of the window logic every back end shares: frame pacing, what changed between frames,
# the keys held down, the gamepads and the sound mixer.
quorbel_add_test(frame_pacing_tests frame_pacing_test.cpp LIBS platform_window)
quorbel_add_test(changed_area_tests changed_area_test.cpp LIBS platform_window)
quorbel_add_test(held_keys_tests held_keys_test.cpp LIBS platform_window)
quorbel_add_test(gamepads_tests gamepads_test.cpp LIBS platform_window)
quorbel_add_test(sound_mixer_tests sound_mixer_test.cpp LIBS platform_window)
# Recording, diffing and replaying frames: random scenes against each frame drawn at once.
quorbel_add_test(frame_recorder_tests frame_recorder_test.cpp LIBS platform_window platform_text quorbel_testing)
