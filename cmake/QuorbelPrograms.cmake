# One-line helpers that add the product's programs and their tests.

# Every program lands in one folder, side by side, because the launcher starts the games it
# finds beside itself. In the browser build that folder is the site, and each program is a page.
set(QUORBEL_PROGRAM_DIR ${PROJECT_BINARY_DIR}/bin)
set(QUORBEL_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(QUORBEL_TEST_PAGE_DIR ${PROJECT_BINARY_DIR}/test-pages)

# The page's script and wasm: the loop belongs to the browser, memory grows with the glyph
# caches, and the page's own script calls malloc and free for the strings it hands over.
set(QUORBEL_PAGE_LINK_OPTIONS
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

# quorbel_place_program(Name): puts program Name beside the others, installed with them, or on
# the browser build, as Name.js and Name.wasm in the site, for web/ to give a page.
function(quorbel_place_program name)
    set_property(GLOBAL APPEND PROPERTY QUORBEL_PROGRAMS ${name})
    if(EMSCRIPTEN)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORBEL_SITE_DIR} SUFFIX .js)
        target_link_options(${name} PRIVATE ${QUORBEL_PAGE_LINK_OPTIONS})
    else()
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORBEL_PROGRAM_DIR})
        install(TARGETS ${name} RUNTIME DESTINATION ${QUORBEL_INSTALL_PROGRAMDIR})
    endif()
endfunction()

# Where they are installed, under the prefix: a folder of their own rather than GNUInstallDirs'
# libdir, which with the /usr prefix on Debian gains the multiarch triplet.
set(QUORBEL_INSTALL_PROGRAMDIR lib/quorbel CACHE STRING
    "Folder of the installed programs, relative to the installation prefix")
if(IS_ABSOLUTE "${QUORBEL_INSTALL_PROGRAMDIR}")
    message(FATAL_ERROR "QUORBEL_INSTALL_PROGRAMDIR must be relative to the prefix")
endif()

# quorbel_add_program(Name source...): a program on the application shell.
function(quorbel_add_program name)
    quorbel_program_on(framework ${name} ${ARGN})
endfunction()

# quorbel_add_game(Name source...): a game on the application shell that keeps its best score
# under the id Name.
function(quorbel_add_game name)
    quorbel_add_program(${name} ${ARGN})
    quorbel_register_game(${name})
endfunction()

# quorbel_add_scoreless_game(Name source...): a game on the application shell that keeps no score:
# listed with the games (its desktop entry, the installed-tree checks) but given no score binding,
# so that nothing in it can reach the score store.
function(quorbel_add_scoreless_game name)
    quorbel_add_program(${name} ${ARGN})
    set_property(GLOBAL APPEND PROPERTY QUORBEL_GAMES ${name})
endfunction()

# quorbel_add_own_window_game(Name source...): the same for a game with a window procedure of its
# own, which stands on the shared helpers (framework_support) and the platform, not the shell.
function(quorbel_add_own_window_game name)
    quorbel_program_on(framework_support ${name} ${ARGN})
    quorbel_register_game(${name})
endfunction()

# The parts of the above: a program linked to base, placed with the others (see
# quorbel_place_program); and a game's score binding and its place in QUORBEL_GAMES, the list the
# desktop entries are made for.
function(quorbel_program_on base name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE ${base})
    quorbel_place_program(${name})
endfunction()

function(quorbel_register_game name)
    quorbel_bind_game_id(${name} ${name})
    set_property(GLOBAL APPEND PROPERTY QUORBEL_GAMES ${name})
endfunction()

# quorbel_bind_game_id(target Id): gives target the game's own loadBest() and saveBest().
function(quorbel_bind_game_id target id)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/framework/game_best_score.cpp)
    target_compile_definitions(${target} PRIVATE QUORBEL_GAME_ID="${id}")
endfunction()

# quorbel_add_game_tool(name Id source... LIBS lib...): a program of game Id's own that is not
# shipped (its screenshot tool, its benchmark), reading and writing the game's score like it.
function(quorbel_add_game_tool name id)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LIBS")
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${arg_LIBS})
    quorbel_bind_game_id(${name} ${id})
endfunction()

# quorbel_add_test(name source... LIBS lib... [LABELS label...] [RESOURCE_LOCK resource]): a
# GoogleTest program registered with CTest; every test in it gets the labels (e.g. desktop, for
# ctest -L / -LE), and none runs at the same time as another test that locks the same resource.
#
# The Windows build runs its tests under wine without an X server of their own: a desktop test
# is declared there (so that what a CMake file says of it next still holds) but never built.
function(quorbel_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "RESOURCE_LOCK" "LIBS;LABELS")
    if(WIN32 AND "desktop" IN_LIST arg_LABELS)
        add_executable(${name} EXCLUDE_FROM_ALL ${arg_UNPARSED_ARGUMENTS})
        return()
    endif()
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main)
    set(labels)
    if(arg_LABELS)
        set(labels LABELS "${arg_LABELS}")
    endif()
    if(arg_RESOURCE_LOCK)
        list(APPEND labels RESOURCE_LOCK ${arg_RESOURCE_LOCK})
    endif()
    # Under wine a test program's first start can take longer than CTest's 5 s default.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QUORBEL_TEST_ARTIFACTS=${PROJECT_BINARY_DIR}/test-artifacts"
                                    ${labels})
endfunction()
