# The Linux build: the game on the SDL back end, the art generator, the tests and their scripts
# (the Windows build's under Wine among them), the benchmarks, the simulator, the fuzz targets,
# and what cmake --install and the Debian package put in place (cmake/install.cmake). Included
# from CMakeLists.txt after the parts both systems share.

# The SDL back end and the game on it.
add_library(platform_sdl STATIC ${PLATFORM_SHARED} ${GALLERY_SDL_SOURCES})
target_include_directories(platform_sdl PUBLIC src)
target_link_libraries(platform_sdl PUBLIC PkgConfig::SDL2 PkgConfig::X11)

add_executable(gallery ${GALLERY_SDL_MAIN})
target_link_libraries(gallery PRIVATE gallery_game platform_sdl)

# The template of a new back end (src/platform/template/) with the game: built with everything
# else, so that it keeps every entry a back end owes in place.
add_executable(gallery-template ${GALLERY_TEMPLATE_SOURCES} ${PLATFORM_SHARED})
target_include_directories(gallery-template PRIVATE src)
target_link_libraries(gallery-template PRIVATE gallery_game Threads::Threads)

# The real game with the back end's test hooks, for the tests under Xvfb.
add_executable(gallery-probe tests/xvfb/probe.cpp)
target_include_directories(gallery-probe PRIVATE src)
target_link_libraries(gallery-probe PRIVATE gallery_game platform_sdl)

# The real game with a virtual game controller of SDL's own that a test plays (tests/xvfb/pad.sh).
add_executable(gallery-pad-probe tests/xvfb/pad_probe.cpp)
target_include_directories(gallery-pad-probe PRIVATE src tests)
target_link_libraries(gallery-pad-probe PRIVATE gallery_game platform_sdl)

# The real game's frame pace and CPU share, run under a display (see bench/sdl/).
add_executable(gallery-frame-bench bench/sdl/frame_bench.cpp)
target_link_libraries(gallery-frame-bench PRIVATE gallery_game platform_sdl)
# The plainest SDL program with the same window, the floor of the game's own figures.
add_executable(gallery-sdl-reference bench/sdl/reference/reference.cpp)
target_link_libraries(gallery-sdl-reference PRIVATE PkgConfig::SDL2)
add_executable(gallery-first-pixels bench/sdl/first_pixels.cpp)
target_link_libraries(gallery-first-pixels PRIVATE PkgConfig::X11)

# The real game's mixed sound, heard through SDL's disk audio driver (see bench/mix/).
add_executable(gallery-mix-bench bench/mix/mix_bench.cpp bench/mix/sdl_input.cpp tools/sim/bot.cpp
                                 tools/sim/sound_file.cpp)
target_include_directories(gallery-mix-bench PRIVATE tools)
target_link_libraries(gallery-mix-bench PRIVATE gallery_game platform_sdl)

# The default pictures and sounds, and the art they make at build time, beside the build rather
# than in build/run, where play leaves scores and captures: the art that cmake --install puts in
# place and that the tests of the default art read.
file(GLOB ARTGEN_SOURCES CONFIGURE_DEPENDS tools/artgen/*.cpp)
add_executable(gallery-art ${ARTGEN_SOURCES})
target_include_directories(gallery-art PRIVATE src tools)
target_link_libraries(gallery-art PRIVATE PkgConfig::ART m)
set(GALLERY_ART ${CMAKE_BINARY_DIR}/default-art)
add_custom_command(OUTPUT ${GALLERY_ART}/.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${GALLERY_ART}
  COMMAND gallery-art ${GALLERY_ART}
  COMMAND ${CMAKE_COMMAND} -E touch ${GALLERY_ART}/.stamp
  DEPENDS gallery-art
  COMMENT "Writing the default art")
add_custom_target(default-art ALL DEPENDS ${GALLERY_ART}/.stamp)

# The unit tests, each a ctest test labelled "unit" (ctest -L unit runs them alone). A test with
# a parameter is named by its suite's name generator alone (NO_PRETTY_VALUES: else ctest adds
# the parameter's bytes as GoogleTest prints them, pointers and padding included).
enable_testing()
include(GoogleTest)
# The tests' helpers for processes of their own: the test program started again as a child, a
# file held as another game holds it while it saves.
target_sources(test_support PRIVATE tests/support/child_process_posix.cpp
                                    tests/support/held_file_posix.cpp)
add_test_programs(${NOT_UNIT_TEST_FOLDERS})
foreach(program ${TEST_PROGRAMS})
  gtest_discover_tests(${program} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES PROPERTIES LABELS unit)
endforeach()
# The tests of the default art read it as the generator wrote it at build time (cairo draws their
# contact sheet).
target_compile_definitions(test_artgen PRIVATE GALLERY_DEFAULT_ART="${GALLERY_ART}")
add_dependencies(test_artgen default-art)
target_link_libraries(test_artgen PRIVATE PkgConfig::ART)

# Tests of the SDL back end itself (sound through SDL's disk audio driver, keys), of the Linux
# platform's file names, and of the shared picture and sound readers against SDL's own; the
# default sounds are mixed for real and the default pictures read by SDL as well.
file(GLOB SDL_TEST_SOURCES CONFIGURE_DEPENDS tests/sdl/*.cpp)
add_executable(test_sdl ${SDL_TEST_SOURCES} tests/support/art_files.cpp)
target_include_directories(test_sdl PRIVATE src tests)
target_link_libraries(test_sdl PRIVATE gallery_game platform_sdl GTest::gtest GTest::gtest_main
                      Threads::Threads)
target_compile_definitions(test_sdl PRIVATE GALLERY_DEFAULT_ART="${GALLERY_ART}")
add_dependencies(test_sdl default-art)
gtest_discover_tests(test_sdl DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

# Each script in tests/FOLDER is a test named FOLDER_script, run with the build folder, with the
# test properties given after the folder.
function(add_script_tests folder)
  file(GLOB scripts CONFIGURE_DEPENDS tests/${folder}/*.sh)
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME ${folder}_${name} COMMAND bash ${script} ${CMAKE_BINARY_DIR})
    set_tests_properties(${folder}_${name} PROPERTIES ${ARGN})
  endforeach()
endfunction()

# Tests of the real game under a virtual X server.
add_script_tests(xvfb RUN_SERIAL TRUE TIMEOUT 300)

# Whole-game runs of the simulator: the bot's full game, the soak, the leak check.
add_script_tests(sim TIMEOUT 1800 SKIP_RETURN_CODE 77)

# The file services' tests again as an ordinary user (77: skipped, already one).
add_script_tests(accounts TIMEOUT 600 SKIP_RETURN_CODE 77)

# The Windows build's programs (build-windows/, scripts/build-windows) under Wine.
add_script_tests(windows TIMEOUT 600)

# The browser game (dist/gallery-web, scripts/build-web) in headless Chromium, one at a time: each
# script of tests/web is a test run by node; skipped (77) without the browser build or Chromium.
file(GLOB WEB_TESTS CONFIGURE_DEPENDS tests/web/*.mjs)
foreach(test ${WEB_TESTS})
  get_filename_component(name ${test} NAME_WE)
  add_test(NAME web_${name} COMMAND node ${test} ${CMAKE_BINARY_DIR})
  set_tests_properties(web_${name} PROPERTIES RUN_SERIAL TRUE TIMEOUT 300 SKIP_RETURN_CODE 77)
endforeach()

# Benchmarks: each beside SDL's own way where there is one.
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
add_executable(gallery-bench ${BENCH_SOURCES})
target_include_directories(gallery-bench PRIVATE src tests)
target_link_libraries(gallery-bench PRIVATE test_support gallery_game platform_headless
                      benchmark::benchmark PkgConfig::SDL2)
target_compile_options(gallery-bench PRIVATE -O2)

add_subdirectory(tools/sim)
if(GALLERY_FUZZ)
  add_subdirectory(fuzz)
endif()

include(cmake/install.cmake)
