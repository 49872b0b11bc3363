quorbel_add_test(shell_tests shell_test.cpp shell_icon_test.cpp LIBS framework)
