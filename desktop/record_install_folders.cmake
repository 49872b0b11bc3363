# Run by `cmake --install` before anything is installed: lists in install_folders.txt the
# folders that this install is about to create, so that the uninstall removes them again (once
# empty) and leaves every folder that was there before. desktop/CMakeLists.txt sets the
# QUORBEL_FOLDERS_* variables.

set(prefix "${CMAKE_INSTALL_PREFIX}")
set(relative_folders ${QUORBEL_FOLDERS_DESTINATIONS})
# The icon theme's folders, as the build made them.
file(GLOB_RECURSE icon_folders LIST_DIRECTORIES true RELATIVE "${QUORBEL_FOLDERS_ICON_THEME}"
     "${QUORBEL_FOLDERS_ICON_THEME}/*")
foreach(folder IN LISTS icon_folders)
    if(IS_DIRECTORY "${QUORBEL_FOLDERS_ICON_THEME}/${folder}")
        list(APPEND relative_folders "${QUORBEL_FOLDERS_DATADIR}/icons/hicolor/${folder}")
    endif()
endforeach()

# Every destination and each folder above it, up to the root: the prefix itself may be new
# (a fresh DESTDIR, an /opt folder).
set(folders)
foreach(folder IN LISTS relative_folders)
    if(NOT IS_ABSOLUTE "${folder}")
        set(folder "${prefix}/${folder}")
    endif()
    while(NOT folder STREQUAL "/" AND NOT folder STREQUAL "")
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)

set(created)
foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "$ENV{DESTDIR}${folder}")
        string(APPEND created "${folder}\n")
    endif()
endforeach()
file(WRITE "${QUORBEL_FOLDERS_LIST}" "${created}")
