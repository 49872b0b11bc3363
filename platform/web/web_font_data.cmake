# The built-in faces, cut to the characters of QUORBEL_TEXT_SOURCES (the programs' sources, set
# by the top level) and made again whenever one of them changes: the pages carry them, and so do
# the Windows programs, whose glyphs then equal the pages' and the desktop's bit for bit.
# Adds web_font_faces.cpp and the generated data to platform_text.

set(python /usr/bin/python3)  # Debian's, which has python3-fonttools
set(font_data ${CMAKE_CURRENT_BINARY_DIR}/web_font_data.cpp)
add_custom_command(
    OUTPUT ${font_data}
    COMMAND ${python} ${CMAKE_CURRENT_LIST_DIR}/web_font_subset.py
            ${font_data} "Meiryo UI" 400,700 ${QUORBEL_TEXT_SOURCES}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/web_font_subset.py ${QUORBEL_TEXT_SOURCES}
    COMMENT "Cutting the built-in faces to the programs' characters")
# The text library lives in the core's folder, where this command's rule is not seen: a target
# here makes the file before the library is compiled.
add_custom_target(web_font_data DEPENDS ${font_data})
add_dependencies(platform_text web_font_data)
target_sources(platform_text PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web_font_faces.cpp ${font_data})
