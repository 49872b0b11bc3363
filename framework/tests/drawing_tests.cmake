quorbel_add_test(drawing_tests drawing_test.cpp random_test.cpp LIBS framework quorbel_testing)
