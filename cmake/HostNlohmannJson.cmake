# nlohmann/json where its package is not found (a cross build): a copy of the header-only
# library's folder (ZEMROD_NLOHMANN_JSON_DIR, the one holding json.hpp) alone in the build tree.
set(ZEMROD_NLOHMANN_JSON_DIR /usr/include/nlohmann
    CACHE PATH "Folder of the nlohmann/json headers, for builds that cannot find its package")
if(NOT EXISTS ${ZEMROD_NLOHMANN_JSON_DIR}/json.hpp)
    message(FATAL_ERROR "nlohmann/json not found in ${ZEMROD_NLOHMANN_JSON_DIR} "
                        "(install nlohmann-json3-dev or set ZEMROD_NLOHMANN_JSON_DIR)")
endif()
set(ZEMROD_STAGED_HEADERS ${CMAKE_BINARY_DIR}/staged-headers)
file(REMOVE_RECURSE ${ZEMROD_STAGED_HEADERS}/nlohmann)
file(COPY ${ZEMROD_NLOHMANN_JSON_DIR}/ DESTINATION ${ZEMROD_STAGED_HEADERS}/nlohmann)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZEMROD_NLOHMANN_JSON_DIR}/json.hpp)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${ZEMROD_STAGED_HEADERS})
