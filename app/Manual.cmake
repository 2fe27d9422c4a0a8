# The user manual: its pages and stylesheet from resources/manual, one folder per language, and
# the pictures the program takes of itself from a small demo hotel (tools/manual), all in
# app/manual of the build tree, where the program run from there finds them.
option(ORVANE_MANUAL_SCREENSHOTS "Take the manual's pictures in the build" ON)

set(ORVANE_MANUAL_DIR ${CMAKE_CURRENT_BINARY_DIR}/manual)
file(GLOB_RECURSE ORVANE_MANUAL_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/manual/*)
foreach(file ${ORVANE_MANUAL_FILES})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/resources/manual ${file})
    configure_file(${file} ${ORVANE_MANUAL_DIR}/${relative} COPYONLY)
endforeach()

install(DIRECTORY ${ORVANE_MANUAL_DIR}/ DESTINATION share/orvane-frontdesk/manual
        PATTERN taken.stamp EXCLUDE)
