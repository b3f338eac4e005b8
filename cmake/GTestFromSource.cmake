# GoogleTest compiled from its sources (ZEMROD_GTEST_SOURCE_DIR, Debian's /usr/src/googletest)
# with the project's compiler, for builds that cannot use the build machine's libraries. The
# targets get the names that find_package(GTest) gives (recent sources name them so already).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${ZEMROD_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
    # Its warnings are not ours to fix.
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${lib} PRIVATE -Wno-error)
    endif()
    if(NOT TARGET GTest::${lib})
        add_library(GTest::${lib} ALIAS ${lib})
    endif()
endforeach()
