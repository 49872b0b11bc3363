# Tests of the best-score store, built as a game would bind it, under an id of its own.
quorbel_add_test(store_tests store_test.cpp LIBS framework_support quorbel_testing)
quorbel_bind_game_id(store_tests StoreTestGame)

# The store's files, writers, durability and locking, tested on POSIX; the Windows build tests
# the same promises on its own file functions (platform/tests/windows_tests.cmake).
if(WIN32)
    return()
endif()

# A stand-in game that loads and saves from the folder it is copied to, for the tests that need
# a program folder of their own or several processes at once.
add_executable(store_probe store_probe.cpp)
target_link_libraries(store_probe PRIVATE framework_support)

quorbel_add_test(store_files_tests store_files_test.cpp LIBS quorbel_testing)
target_compile_definitions(store_files_tests PRIVATE STORE_PROBE="$<TARGET_FILE:store_probe>")
add_dependencies(store_files_tests store_probe)

quorbel_add_test(store_writers_tests store_writers_test.cpp LIBS framework_support quorbel_testing)
target_compile_definitions(store_writers_tests PRIVATE STORE_PROBE="$<TARGET_FILE:store_probe>")
add_dependencies(store_writers_tests store_probe)

quorbel_add_test(store_durability_tests store_durability_test.cpp LIBS framework_support quorbel_testing)

quorbel_add_test(store_locking_tests store_locking_test.cpp LIBS framework_support quorbel_testing)
