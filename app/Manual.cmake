# The user manual: its pages and stylesheet from resources/manual, one folder per language, and
# the pictures the program takes of itself from a small demo hotel, all in app/manual of the build
# tree, where the program run from there finds them.
option(ORVANE_MANUAL_SCREENSHOTS "Take the manual's pictures in the build" ON)

set(ORVANE_MANUAL_LANGUAGES en es)
set(ORVANE_MANUAL_DIR ${CMAKE_CURRENT_BINARY_DIR}/manual)
file(GLOB_RECURSE ORVANE_MANUAL_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/manual/*)
foreach(file ${ORVANE_MANUAL_FILES})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/resources/manual ${file})
    configure_file(${file} ${ORVANE_MANUAL_DIR}/${relative} COPYONLY)
endforeach()

if(ORVANE_MANUAL_SCREENSHOTS)
    # The page of a document the program wrote, as a picture: a tool of the build, not installed.
    pkg_check_modules(POPPLER REQUIRED IMPORTED_TARGET poppler-qt6)
    add_executable(orvane-manual-page ManualPage.cpp)
    target_link_libraries(orvane-manual-page PRIVATE PkgConfig::POPPLER Qt6::Gui)
    orvane_strict_warnings(orvane-manual-page)

    # The offscreen screen is a desktop's size: on its default 800 x 600, dialogs that keep to
    # the screen would be squeezed.
    set(screen ${CMAKE_CURRENT_SOURCE_DIR}/ManualScreen.json)
    set(offscreen ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen:configfile=${screen})
    # Written once and kept: only a change to what writes it makes it again.
    set(hotel ${CMAKE_CURRENT_BINARY_DIR}/manual-hotel)
    add_custom_command(
        OUTPUT ${hotel}/KDB.db
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${hotel}
        COMMAND ${offscreen} $<TARGET_FILE:orvane-frontdesk> --manual-demo ${hotel}
        DEPENDS ${PROJECT_SOURCE_DIR}/core/reservations/DemoHotel.cpp
                ${PROJECT_SOURCE_DIR}/ui/shell/ManualScreenshots.cpp
        COMMENT "Writing the manual's demo hotel"
        VERBATIM)
    # The pictures follow every change of the program.
    set(stamps)
    foreach(language ${ORVANE_MANUAL_LANGUAGES})
        set(images ${ORVANE_MANUAL_DIR}/${language}/images)
        add_custom_command(
            OUTPUT ${images}/taken.stamp
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${images}
            COMMAND ${offscreen} $<TARGET_FILE:orvane-frontdesk> --manual-screenshots ${images}
                    --manual-hotel ${hotel} --language ${language}
            COMMAND $<TARGET_FILE:orvane-manual-page> ${images}/Invoice.pdf ${images}/Invoice.png
            COMMAND ${CMAKE_COMMAND} -E touch ${images}/taken.stamp
            DEPENDS orvane-frontdesk orvane-manual-page ${hotel}/KDB.db ${screen}
            COMMENT "Taking the manual's pictures (${language})"
            VERBATIM)
        list(APPEND stamps ${images}/taken.stamp)
    endforeach()
    add_custom_target(orvane-manual ALL DEPENDS ${stamps})
endif()

install(DIRECTORY ${ORVANE_MANUAL_DIR}/ DESTINATION share/orvane-frontdesk/manual
        PATTERN taken.stamp EXCLUDE)
