# What `cmake --install` lays out (GNUInstallDirs): both programs, and on a freedesktop system
# the desktop entry, the icon, the AppStream metadata and the man pages; README and licence.
# Included after the targets it names.
include(GNUInstallDirs)
if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
    # Unless the packager chose one: named after the package, not the project (Zemrod).
    set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/zemrod)
endif()

set(ZEMROD_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

if(TARGET zemrod)
    install(TARGETS zemrod RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS zemrod-classdat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(UNIX AND NOT APPLE)
    if(TARGET zemrod)
        install(FILES ${ZEMROD_PACKAGING_DIR}/${ZEMROD_APP_ID}.desktop
                DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
        install(FILES ${ZEMROD_PACKAGING_DIR}/${ZEMROD_APP_ID}.metainfo.xml
                DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
        # Every drawing of packaging/icons/<size>/ (scalable, 16x16, ...) into the theme's folder
        # of that size.
        file(GLOB icons ${ZEMROD_PACKAGING_DIR}/icons/*/${ZEMROD_APP_ID}.*)
        foreach(icon ${icons})
            get_filename_component(folder ${icon} DIRECTORY)
            get_filename_component(size ${folder} NAME)
            install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
        endforeach()
        set(ZEMROD_MAN_PAGES zemrod.1 zemrod-classdat.1)
    else()
        set(ZEMROD_MAN_PAGES zemrod-classdat.1)
    endif()

    # Man pages go compressed, as man expects them on Debian; -n keeps the file's name and time
    # out of the bytes.
    find_program(ZEMROD_GZIP gzip)
    foreach(page ${ZEMROD_MAN_PAGES})
        set(source ${ZEMROD_PACKAGING_DIR}/man/${page})
        if(ZEMROD_GZIP)
            set(copy ${PROJECT_BINARY_DIR}/man/${page})
            add_custom_command(
                OUTPUT ${copy}.gz
                COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
                COMMAND ${ZEMROD_GZIP} -9 -n -f ${copy}
                DEPENDS ${source}
                VERBATIM)
            list(APPEND ZEMROD_MAN_OUTPUTS ${copy}.gz)
            install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
        else()
            install(FILES ${source} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
        endif()
    endforeach()
    if(ZEMROD_MAN_OUTPUTS)
        add_custom_target(zemrod_man ALL DEPENDS ${ZEMROD_MAN_OUTPUTS})
    endif()
endif()
