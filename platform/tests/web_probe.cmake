# The browser build's probe page, which the browser tests open beside the site's pages (it is no
# page of the site): build-web/test-pages/WebProbe.html.
add_executable(WebProbe ${CMAKE_CURRENT_LIST_DIR}/web_probe.cpp)
target_link_libraries(WebProbe PRIVATE platform)
set_target_properties(WebProbe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORBEL_TEST_PAGE_DIR} SUFFIX .js)
target_link_options(WebProbe PRIVATE ${QUORBEL_PAGE_LINK_OPTIONS})
set_property(GLOBAL APPEND PROPERTY QUORBEL_TEST_PAGES WebProbe)
