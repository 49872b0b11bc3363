# The desktop back end and the shell on a real X server: a probe program driven with xdotool.
add_executable(desktop_probe desktop_probe_game.cpp)
target_link_libraries(desktop_probe PRIVATE framework)

quorbel_add_test(framework_desktop_tests desktop_probe_test.cpp LIBS quorbel_testing LABELS desktop)
target_compile_definitions(framework_desktop_tests PRIVATE DESKTOP_PROBE="$<TARGET_FILE:desktop_probe>")
add_dependencies(framework_desktop_tests desktop_probe)

quorbel_add_test(framework_scale_tests desktop_scale_test.cpp LIBS quorbel_testing LABELS desktop)
target_compile_definitions(framework_scale_tests PRIVATE DESKTOP_PROBE="$<TARGET_FILE:desktop_probe>")
add_dependencies(framework_scale_tests desktop_probe)
