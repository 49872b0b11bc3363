# Tests of the best-score store, built as a game would bind it, under an id of its own.
quorbel_add_test(store_tests store_test.cpp LIBS framework_support quorbel_testing)
quorbel_bind_game_id(store_tests StoreTestGame)
