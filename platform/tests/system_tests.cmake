# Tests of the files and processes services, and the stub program that process tests start.

quorbel_add_test(system_tests system_files_test.cpp system_processes_test.cpp
                 LIBS platform_system quorbel_testing)
add_dependencies(system_tests stub_program)
target_compile_definitions(system_tests PRIVATE
    STUB_PROGRAM="$<TARGET_FILE:stub_program>"
    TEST_PROGRAM_FOLDER="$<TARGET_FILE_DIR:system_tests>")
