# zemrod_version: the header zemrod_version.h with the version of project(... VERSION ...) and
# the desktop id, for the programs (--version) and their tests.
set(ZEMROD_APP_ID org.zemrod.Zemrod)

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/generated/zemrod_version.h @ONLY)
add_library(zemrod_version INTERFACE)
target_include_directories(zemrod_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
