# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, which
# <thread> and <mutex> need). Programs are linked statically, so that a .exe imports only the
# system's DLLs, and run here under wine: CTest starts every test program through it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

# The system's mingw-w64 files, and what scripts/windows-deps.sh cross-compiled (GoogleTest), as
# QUORBEL_WINDOWS_DEPS names it.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${QUORBEL_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# wine, through a script that gives a program wine failed to start one more try.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
