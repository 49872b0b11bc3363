# Tests of the canvas: every shape's exact pixels, clipping, blending and PNG output; icons.
quorbel_add_test(canvas_tests
    canvas_fill_test.cpp canvas_curve_test.cpp canvas_polygon_test.cpp canvas_line_test.cpp
    canvas_png_test.cpp canvas_pixel_rows_test.cpp canvas_chequer_test.cpp icon_image_test.cpp
    LIBS platform_canvas quorbel_testing PkgConfig::LIBPNG)
