# Tests of the canvas: every shape's exact pixels, clipping, blending and PNG output; icons.
# The PNG and icon tests read the files back with libpng, which the Windows build has not; its
# PNG writer has a test of its own (windows_tests.cmake).
set(canvas_test_sources
    canvas_fill_test.cpp canvas_curve_test.cpp canvas_polygon_test.cpp canvas_line_test.cpp
    canvas_pixel_rows_test.cpp canvas_chequer_test.cpp)
if(WIN32)
    quorbel_add_test(canvas_tests ${canvas_test_sources} LIBS platform_canvas quorbel_testing)
else()
    quorbel_add_test(canvas_tests ${canvas_test_sources} canvas_png_test.cpp icon_image_test.cpp
                     LIBS platform_canvas quorbel_testing PkgConfig::LIBPNG)
endif()
