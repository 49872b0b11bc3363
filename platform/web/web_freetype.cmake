# FreeType for the web pages, compiled from Debian's own source package (the version the desktop
# links), with only the modules the built-in faces need and no optional libraries, so that its
# glyphs equal the desktop's bit for bit. scripts/install-deps.sh unpacks the source here.

set(QUORBEL_FREETYPE_SOURCE ${PROJECT_BINARY_DIR}/freetype-source CACHE PATH
    "FreeType's source tree, from Debian's freetype source package")
if(NOT EXISTS ${QUORBEL_FREETYPE_SOURCE}/include/ft2build.h)
    message(FATAL_ERROR "No FreeType source in ${QUORBEL_FREETYPE_SOURCE}: "
                        "scripts/install-deps.sh web unpacks it there")
endif()

set(freetype_sources
    base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbase.c base/ftbitmap.c
    cff/cff.c sfnt/sfnt.c psaux/psaux.c psnames/psnames.c pshinter/pshinter.c smooth/smooth.c)
list(TRANSFORM freetype_sources PREPEND ${QUORBEL_FREETYPE_SOURCE}/src/)

add_library(web_freetype STATIC ${freetype_sources})
target_include_directories(web_freetype SYSTEM PUBLIC ${QUORBEL_FREETYPE_SOURCE}/include)
target_include_directories(web_freetype PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(web_freetype PRIVATE FT2_BUILD_LIBRARY
                           "FT_CONFIG_MODULES_H=<platform/web/web_freetype_modules.h>"
                           "FT_CONFIG_OPTIONS_H=<platform/web/web_freetype_options.h>")
# Someone else's code: its warnings are not ours to fix.
target_compile_options(web_freetype PRIVATE -w)
