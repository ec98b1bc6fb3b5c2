# Read by CTest after the discovered tests (TEST_INCLUDE_FILES).
#
# This test runs the whole game twice inside its own process with the GL driver loaded. After
# it has passed, LeakSanitizer's tracer can die at exit on a dynamic-TLS record of the main
# thread ("Tracer caught signal 11"), depending only on the layout of the process's arguments:
# a fault of the sanitizer runtime, not a leak. What it runs is leak-checked elsewhere: the GL
# drawing tests use the same driver in their processes, and the app tests run the game (headless
# and in the window) as a process of its own.
# (Only once the tests have been discovered: before the first build there are none.)
list(FIND zorbin_tests_game_TESTS "Screenshot.SameLevelTwiceGivesTheSameBytes" at)
if(at GREATER -1)
  set_tests_properties("Screenshot.SameLevelTwiceGivesTheSameBytes" PROPERTIES ENVIRONMENT_MODIFICATION
                       "LSAN_OPTIONS=string_append::detect_leaks=0")
endif()
