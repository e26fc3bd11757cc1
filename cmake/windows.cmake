# The Windows build, cross-compiled with mingw-w64 (cmake/mingw-w64.cmake): the game on the
# Windows back end as a static gallery.exe, and the headless unit tests as .exe files to run under
# Wine. Included from CMakeLists.txt in place of the Linux build, after the game library.

# The platform layer: the portable parts, the Windows services (files, pictures), and the back end.
file(GLOB PLATFORM_SHARED CONFIGURE_DEPENDS src/platform/*.cpp src/platform/win32/*.cpp)
set(WINDOWS_SYSTEM_LIBRARIES ddraw dsound dxguid winmm gdi32 user32 ole32 uuid psapi advapi32)

file(GLOB PLATFORM_HEADLESS CONFIGURE_DEPENDS src/platform/headless/*.cpp)
add_library(platform_headless STATIC ${PLATFORM_SHARED} ${PLATFORM_HEADLESS})
target_include_directories(platform_headless PUBLIC src)
target_compile_options(platform_headless PRIVATE ${GALLERY_WARNINGS})
target_link_libraries(platform_headless PUBLIC ${WINDOWS_SYSTEM_LIBRARIES})

# GoogleTest from the sources Debian's googletest package installs, built with this compiler.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_library(test_support STATIC tests/support/harness.cpp tests/support/art_files.cpp
            tests/support/process_win32.cpp tests/support/files_win32.cpp)
target_include_directories(test_support PUBLIC src tests)
target_link_libraries(test_support PUBLIC gallery_game platform_headless GTest::gtest)
target_compile_options(test_support PRIVATE ${GALLERY_WARNINGS})

# One test program per folder of tests/, as on Linux. Tests that run the Linux art generator or
# need a display of their own stay on Linux.
file(GLOB TEST_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS tests/*)
set(WINDOWS_TESTS)
foreach(dir ${TEST_DIRS})
  get_filename_component(name ${dir} NAME)
  if(IS_DIRECTORY ${dir} AND NOT name MATCHES "^(support|xvfb|sdl|sim|windows|artgen)$")
    file(GLOB candidates CONFIGURE_DEPENDS ${dir}/*.cpp)
    set(sources)
    foreach(source ${candidates})
      file(STRINGS ${source} uses_generator REGEX "GALLERY_ART_TOOL")
      if(NOT uses_generator)
        list(APPEND sources ${source})
      endif()
    endforeach()
    if(sources)
      add_executable(test_${name} ${sources})
      target_compile_options(test_${name} PRIVATE ${GALLERY_WARNINGS})
      target_link_libraries(test_${name} PRIVATE test_support gallery_game platform_headless
                            GTest::gtest_main)
      list(APPEND WINDOWS_TESTS test_${name})
    endif()
  endif()
endforeach()
add_custom_target(windows_tests DEPENDS ${WINDOWS_TESTS})

# The game on the Windows back end: a static gallery.exe for the desktop (no console window).
file(GLOB PLATFORM_WINDOWS CONFIGURE_DEPENDS src/platform/windows/*.cpp)
list(FILTER PLATFORM_WINDOWS EXCLUDE REGEX ".*/main\\.cpp$")
add_library(platform_windows STATIC ${PLATFORM_SHARED} ${PLATFORM_WINDOWS})
target_include_directories(platform_windows PUBLIC src)
target_compile_options(platform_windows PRIVATE ${GALLERY_WARNINGS})
target_link_libraries(platform_windows PUBLIC ${WINDOWS_SYSTEM_LIBRARIES})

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

add_executable(gallery WIN32 src/platform/windows/main.cpp ${CMAKE_BINARY_DIR}/gallery.rc)
target_compile_options(gallery PRIVATE ${GALLERY_WARNINGS})
target_link_libraries(gallery PRIVATE gallery_game platform_windows)

# The shared table of keys pressed on the Windows back end's window under Wine
# (tests/windows/keys.sh).
add_executable(gallery-keys-probe WIN32 tests/windows/keys_probe.cpp)
target_include_directories(gallery-keys-probe PRIVATE tests)
target_compile_options(gallery-keys-probe PRIVATE ${GALLERY_WARNINGS})
target_link_libraries(gallery-keys-probe PRIVATE platform_windows)

# The back end's sound alone, heard through Wine's mixer by tests/windows/mix.sh.
add_executable(mix-probe tests/windows/probe/mix_probe.cpp)
target_compile_options(mix-probe PRIVATE ${GALLERY_WARNINGS})
target_link_libraries(mix-probe PRIVATE platform_windows)

# The real game's frame pace and CPU share, run under Wine (see bench/windows/).
file(GLOB FRAME_BENCH_SOURCES CONFIGURE_DEPENDS bench/windows/*.cpp)
if(FRAME_BENCH_SOURCES)
  add_executable(gallery-frame-bench WIN32 ${FRAME_BENCH_SOURCES})
  target_compile_options(gallery-frame-bench PRIVATE ${GALLERY_WARNINGS})
  target_link_libraries(gallery-frame-bench PRIVATE gallery_game platform_windows)
endif()

# What the tests of tests/windows ask Windows about the game under Wine.
add_executable(windows-probe tests/windows/probe/probe.cpp)
target_compile_options(windows-probe PRIVATE ${GALLERY_WARNINGS})
target_link_libraries(windows-probe PRIVATE user32 shell32 version)
