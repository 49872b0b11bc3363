quorbel_add_test(shell_tests shell_test.cpp shell_icon_test.cpp command_line_test.cpp LIBS framework quorbel_testing)
target_compile_definitions(shell_tests PRIVATE QUORBEL_EXPECTED_VERSION="${PROJECT_VERSION}")
