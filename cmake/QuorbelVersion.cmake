# The collection's version and release date, read from debian/changelog: the one place that
# names them, so that the package, --version, the metainfo's releases and the man page agree.
# Sets QUORBEL_VERSION (e.g. 1.0) and QUORBEL_RELEASE_DATE (YYYY-MM-DD). Runs before project().

set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_lines)

# "quorbel (1.0-1) unstable; urgency=medium": the upstream part of the newest entry's version.
list(GET changelog_lines 0 newest)
if(NOT newest MATCHES "^quorbel \\(([0-9]+(\\.[0-9]+)*)[^)]*\\)")
    message(FATAL_ERROR "debian/changelog: no version in its first line: ${newest}")
endif()
set(QUORBEL_VERSION ${CMAKE_MATCH_1})

# " -- Name <address>  Sat, 19 Dec 2026 04:36:19 +0000": the newest entry's trailer.
set(QUORBEL_RELEASE_DATE)
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(day ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_3})
        set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
        list(FIND months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1")
        string(LENGTH "${day}" digits)
        if(digits EQUAL 1)
            set(day 0${day})
        endif()
        if(month LESS 10)
            set(month 0${month})
        endif()
        set(QUORBEL_RELEASE_DATE ${year}-${month}-${day})
        break()
    endif()
endforeach()
if(NOT QUORBEL_RELEASE_DATE)
    message(FATAL_ERROR "debian/changelog: no trailer line with a date in its newest entry")
endif()
