# Run by the uninstall target: removes every file the last install listed in its manifest, under
# the same DESTDIR, and then each folder that install created, deepest first, once it is empty:
# a folder that was there before the install stays, and so does one that now holds something
# else.
if(NOT EXISTS "${QUORBEL_MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: ${QUORBEL_MANIFEST} is missing (run the install first)")
endif()
file(STRINGS "${QUORBEL_MANIFEST}" installed)
foreach(file IN LISTS installed)
    set(path "$ENV{DESTDIR}${file}")
    # A link counts even where it points nowhere (bin/quorbel once the launcher is gone).
    if(IS_SYMLINK "${path}" OR EXISTS "${path}")
        message(STATUS "Removing: ${path}")
        file(REMOVE "${path}")
    endif()
endforeach()

set(created)
if(EXISTS "${QUORBEL_FOLDERS}")
    file(STRINGS "${QUORBEL_FOLDERS}" created)
endif()
# Sorted, a folder comes before everything inside it; reversed, after.
list(SORT created)
list(REVERSE created)
foreach(folder IN LISTS created)
    set(path "$ENV{DESTDIR}${folder}")
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        file(GLOB left LIST_DIRECTORIES true "${path}/*" "${path}/.*")
        if(NOT left)
            message(STATUS "Removing folder: ${path}")
            file(REMOVE_RECURSE "${path}")
        endif()
    endif()
endforeach()
