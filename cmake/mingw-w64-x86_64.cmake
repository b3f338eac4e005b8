# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64).
#
#   cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DZEMROD_GUI=OFF -DZEMROD_BENCH=OFF
#
# The programs are linked statically, so they run on a bare Windows (and under Wine) without
# the compiler's DLLs beside them. With wine64 installed, CTest runs the tests under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZEMROD_MINGW_TRIPLE x86_64-w64-mingw32)

# The posix thread model gives std::thread and std::mutex with GCC 12; the win32 one does not.
find_program(CMAKE_CXX_COMPILER NAMES ${ZEMROD_MINGW_TRIPLE}-g++-posix ${ZEMROD_MINGW_TRIPLE}-g++
             REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${ZEMROD_MINGW_TRIPLE}-gcc-posix ${ZEMROD_MINGW_TRIPLE}-gcc
             REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${ZEMROD_MINGW_TRIPLE}-windres)

# Headers and libraries come from the mingw sysroot only, never from /usr/include.
set(CMAKE_FIND_ROOT_PATH /usr/${ZEMROD_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine; the caller chooses the prefix (WINEPREFIX) and the log level.
find_program(ZEMROD_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT ZEMROD_WINE)
    find_program(ZEMROD_WINE NAMES wine64 wine)
endif()
if(ZEMROD_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEMROD_WINE})
endif()

# Wine shows the Unix root as drive Z:, so paths known at build time are handed to the Windows
# programs in that form.
set(ZEMROD_TARGET_PATH_PREFIX "Z:")

# Debian's GoogleTest sources, compiled with this toolchain.
if(NOT DEFINED ZEMROD_GTEST_SOURCE_DIR AND EXISTS /usr/src/googletest/CMakeLists.txt)
    set(ZEMROD_GTEST_SOURCE_DIR /usr/src/googletest)
endif()
