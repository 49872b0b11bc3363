# Tests of the text piece: decoding, face choice and metrics, placement and blending.
quorbel_add_test(text_tests text_utf8_tests.cpp text_face_tests.cpp text_drawing_tests.cpp
                 LIBS platform_text quorbel_testing)
