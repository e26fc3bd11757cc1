# The Windows build, cross-compiled with mingw-w64 (cmake/mingw-w64.cmake): the game on the
# Windows back end as a static gallery.exe, and the unit tests as .exe files to run under Wine
# (tests/windows/unit_tests.sh). Included from CMakeLists.txt after the parts both systems share.

# The unit tests but those of the default art, which the Linux art generator writes, with the
# Windows tests' own helpers for processes and files.
add_test_programs(${NOT_UNIT_TEST_FOLDERS} artgen)
target_sources(test_support PRIVATE tests/support/process_win32.cpp tests/support/files_win32.cpp
                                    tests/support/child_process_win32.cpp
                                    tests/support/held_file_win32.cpp
                                    tests/support/links_win32.cpp)
add_custom_target(windows_tests DEPENDS ${TEST_PROGRAMS})

# The game on the Windows back end: a static gallery.exe for the desktop (no console window).
add_library(platform_windows STATIC ${PLATFORM_SHARED} ${GALLERY_WINDOWS_SOURCES})
target_include_directories(platform_windows PUBLIC src)
target_link_libraries(platform_windows PUBLIC ${PLATFORM_SYSTEM_LIBRARIES})

# The resources: the icon IDI_ICON1 (number 101, as the window class asks for it), compiled from
# the ICO file the Linux build draws (scripts/build-windows makes it first), the version from
# cmake/metadata.cmake, and the manifest.
set(GALLERY_ICON ${CMAKE_SOURCE_DIR}/build/icons/shooting-gallery.ico CACHE FILEPATH
    "The game's icon as an ICO file")
enable_language(RC)
string(REPLACE "." "," GALLERY_VERSION_NUMBERS "${GALLERY_VERSION}.0")
set(GALLERY_MANIFEST ${CMAKE_BINARY_DIR}/gallery.manifest)
configure_file(src/platform/windows/gallery.manifest.in ${GALLERY_MANIFEST} @ONLY)
configure_file(src/platform/windows/gallery.rc.in ${CMAKE_BINARY_DIR}/gallery.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/gallery.rc PROPERTIES
                            OBJECT_DEPENDS "${GALLERY_ICON};${GALLERY_MANIFEST}")

add_executable(gallery WIN32 ${GALLERY_WINDOWS_MAIN} ${CMAKE_BINARY_DIR}/gallery.rc)
target_link_libraries(gallery PRIVATE gallery_game platform_windows)

# The shared table of keys pressed on the Windows back end's window under Wine
# (tests/windows/keys.sh).
add_executable(gallery-keys-probe WIN32 tests/windows/keys_probe.cpp)
target_include_directories(gallery-keys-probe PRIVATE tests)
target_link_libraries(gallery-keys-probe PRIVATE platform_windows)

# The real game with XInput's calls answered by a stand-in that a test plays (tests/windows/pad.sh).
add_executable(gallery-pad-probe WIN32 tests/windows/probe/pad_probe.cpp)
target_include_directories(gallery-pad-probe PRIVATE tests)
target_link_libraries(gallery-pad-probe PRIVATE gallery_game platform_windows)

# A library under XInput's names that says where it was loaded from (tests/windows/library.sh).
add_library(planted-library SHARED tests/windows/probe/planted_library.cpp)
set_target_properties(planted-library PROPERTIES PREFIX "")
target_link_options(planted-library PRIVATE -static -static-libgcc -static-libstdc++)

# The back end's sound alone, heard through Wine's mixer by tests/windows/mix.sh.
add_executable(mix-probe tests/windows/probe/mix_probe.cpp)
target_include_directories(mix-probe PRIVATE tests)
target_link_libraries(mix-probe PRIVATE platform_windows)

# The back end's frame wait alone, timed by tests/windows/clock.sh.
add_executable(clock-probe tests/windows/probe/clock_probe.cpp)
target_link_libraries(clock-probe PRIVATE platform_windows)

# The back end's picture written into DirectDraw surfaces of both 16-bit formats
# (tests/windows/display.sh).
add_executable(surface-probe tests/windows/probe/surface_probe.cpp)
target_link_libraries(surface-probe PRIVATE platform_windows)

# A launcher that tells how the credits' links started it (tests/windows/files.sh).
add_executable(launcher-probe WIN32 tests/windows/probe/launcher_probe.cpp)

# The real game's frame pace and CPU share, run under Wine (see bench/windows/).
add_executable(gallery-frame-bench WIN32 bench/windows/frame_bench.cpp)
target_link_libraries(gallery-frame-bench PRIVATE gallery_game platform_windows)

# The real game, printing every confinement of the pointer it asks for (tests/windows/clip.sh).
add_executable(gallery-clip-probe WIN32 src/platform/windows/main.cpp
                                        tests/windows/probe/clip_probe.cpp)
target_link_libraries(gallery-clip-probe PRIVATE gallery_game platform_windows)

# What the tests of tests/windows ask Windows about the game under Wine.
add_executable(windows-probe tests/windows/probe/probe.cpp)
target_link_libraries(windows-probe PRIVATE user32 shell32 version)
