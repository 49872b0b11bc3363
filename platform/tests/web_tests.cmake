# The page back end's key mapping is plain code on strings, tested here on the desktop build; the
# rest of the page is tested in a browser (web/tests).
quorbel_add_test(web_keys_tests web_keys_test.cpp ../web/web_keys.cpp LIBS platform_canvas)
