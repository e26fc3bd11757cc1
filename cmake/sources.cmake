# The one list of the game's sources and the platform's, and of the flags they are built with,
# read by every build: the desktop and Windows builds (CMakeLists.txt) and the browser's
# (cmake/web/CMakeLists.txt). Set GALLERY_ROOT to the checkout before including it.
#
# A new source file in a folder named here joins every build that takes the folder; a new back
# end adds its folder's list below and a target in the build of its system (cmake/linux.cmake,
# cmake/windows.cmake or cmake/web/CMakeLists.txt), as template/ does.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# The project's own code is built with these warnings (GoogleTest's sources keep their own).
set(GALLERY_WARNINGS -Wall -Wextra -Wpedantic -Wshadow)
if(GALLERY_WERROR)
  list(APPEND GALLERY_WARNINGS -Werror)
endif()

set(gallery_src ${GALLERY_ROOT}/src)

# The game: every folder but the platform layer.
file(GLOB GALLERY_GAME_SOURCES CONFIGURE_DEPENDS
  ${gallery_src}/game/*.cpp ${gallery_src}/app/*.cpp ${gallery_src}/display/*.cpp ${gallery_src}/sound/*.cpp
  ${gallery_src}/gameplay/*.cpp ${gallery_src}/screens/*.cpp ${gallery_src}/scores/*.cpp ${gallery_src}/capture/*.cpp)

# The platform's shared code, the same on every back end, less the desktop mains' command line
# and remembered settings, which the browser has no use for (its page is both).
file(GLOB GALLERY_PLATFORM_SOURCES CONFIGURE_DEPENDS ${gallery_src}/platform/*.cpp)
set(GALLERY_DESKTOP_SOURCES ${gallery_src}/platform/options.cpp ${gallery_src}/platform/settings.cpp)
list(REMOVE_ITEM GALLERY_PLATFORM_SOURCES ${GALLERY_DESKTOP_SOURCES})

# Each system's own services: files, paths and picture decoding, and for the desktop also the
# mains' start (start.cpp), the launchers (launch.cpp) and the files games share under a lock
# (shared_files.cpp). The browser takes linux/'s files on emscripten's POSIX file system, with a
# start, a launcher and shared files of its own (web/).
file(GLOB GALLERY_LINUX_SOURCES CONFIGURE_DEPENDS ${gallery_src}/platform/linux/*.cpp)
file(GLOB GALLERY_WIN32_SOURCES CONFIGURE_DEPENDS ${gallery_src}/platform/win32/*.cpp)
set(GALLERY_BROWSER_SYSTEM_SOURCES ${GALLERY_LINUX_SOURCES})
list(FILTER GALLERY_BROWSER_SYSTEM_SOURCES EXCLUDE REGEX "/linux/(start|launch|shared_files)\\.cpp$")

# The back ends, each without its main.cpp (GALLERY_SDL_MAIN, ...), so that tests and probes can
# link a back end with a main of their own.
foreach(backend headless sdl windows web)
  string(TOUPPER ${backend} name)
  file(GLOB GALLERY_${name}_SOURCES CONFIGURE_DEPENDS ${gallery_src}/platform/${backend}/*.cpp)
  list(FILTER GALLERY_${name}_SOURCES EXCLUDE REGEX "/main\\.cpp$")
  if(EXISTS ${gallery_src}/platform/${backend}/main.cpp)
    set(GALLERY_${name}_MAIN ${gallery_src}/platform/${backend}/main.cpp)
  endif()
endforeach()

# The template of a new back end: one file with every entry of the contract in place.
set(GALLERY_TEMPLATE_SOURCES ${gallery_src}/platform/template/template.cpp)

# Every frame is made of these blits and shown through the scaler: let the compiler vectorize them.
set_source_files_properties(${gallery_src}/platform/surface.cpp ${gallery_src}/platform/scale.cpp
                            ${gallery_src}/platform/bands.cpp PROPERTIES COMPILE_OPTIONS -O3)
