# The layers of src/, each including only those below it. A test (run by ctest) reads every
# include of every file and fails on one that climbs, on a Qt header or a ui/ file included by the
# toolkit-free layers, and on two folders of one rank including each other.
add_test(NAME Straturi.IncludesOnlyLookDown
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
