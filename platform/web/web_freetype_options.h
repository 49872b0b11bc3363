/* FreeType's options for the web pages: its own defaults, less the compressed font formats,
   which would need zlib and which the built-in faces do not use. */
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_USE_LZW
