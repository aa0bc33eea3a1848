# The browser build, configured by scripts/web through emcmake: the engine, the game and the web
# backend (src/platform/backend/web_gles3 with the GL passes of sdl_gles3) as lanecats.js, .wasm
# and .data (the font), and the unit suite for node. The save is IndexedDB, so SQLite and the
# posix file lock stay out (and child processes: web_gles3 has a ChildRun that never starts);
# so do SDL and the desktop's own window, sound, font and PNG code.

# Header-only libraries from Debian, seen through one folder of links so that the rest of
# /usr/include (the host's C library) never mixes with emscripten's.
set(LC_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${LC_WEB_INCLUDE})
foreach(lib glm nlohmann stb gtest gmock)
  if(NOT EXISTS ${LC_WEB_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${LC_WEB_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()

# Clang-only notes on code that GCC builds cleanly: the coroutine shim in platform/core/compat.h,
# and unused constants GCC does not report.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unused-const-variable)
# Emscripten's default build throws but never catches: a `catch` compiles and is skipped, so the
# throw ends the program. Without exceptions at all, a `try` in the game fails this build instead.
add_compile_options(-fno-exceptions)
add_link_options(-fno-exceptions)

file(GLOB_RECURSE ENG_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER ENG_SOURCES EXCLUDE REGEX "src/platform/backend/(sdl_gles3|web_gles3|sqlite|posix)/")
add_library(eng STATIC ${ENG_SOURCES})
target_include_directories(eng PUBLIC src)
target_include_directories(eng SYSTEM PUBLIC ${LC_WEB_INCLUDE})
target_compile_definitions(eng PUBLIC GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

file(GLOB GL_PASS_SOURCES CONFIGURE_DEPENDS src/platform/backend/sdl_gles3/gl_*.cpp)
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS src/platform/backend/web_gles3/*.cpp)
add_library(eng_web STATIC ${GL_PASS_SOURCES} ${WEB_SOURCES})
target_link_libraries(eng_web PUBLIC eng)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/common/*.cpp src/run/*.cpp src/track/*.cpp src/progress/*.cpp src/screens/*.cpp src/services/*.cpp src/content/*.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC eng)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/content/replay/game_version.cpp PROPERTIES
                            COMPILE_DEFINITIONS "LC_GAME_VERSION=\"${PROJECT_VERSION}\"")

set(LC_WEB_PAGE ${CMAKE_SOURCE_DIR}/src/platform/backend/web_gles3/page)
set(LC_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
add_executable(lanecats src/web_main.cpp)
target_link_libraries(lanecats PRIVATE game eng_web)
target_link_options(lanecats PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -lopenal
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall
  "--pre-js=${LC_WEB_PAGE}/save_preload.js"
  "--preload-file=${LC_WEB_FONT}@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET lanecats APPEND PROPERTY LINK_DEPENDS ${LC_WEB_PAGE}/save_preload.js)

# Unit tests under node. Left out: the SQLite backend and the SDL/GL tests (not in this build),
# and, by the filter scripts/web passes, the cases that start processes or threads (see there).
# Node reaches the real file system (NODERAWFS), as the tests' temporary folders expect.
add_library(gtest_web STATIC /usr/src/googletest/googletest/src/gtest-all.cc
                             /usr/src/googletest/googlemock/src/gmock-all.cc)
target_include_directories(gtest_web PRIVATE /usr/src/googletest/googletest /usr/src/googletest/googlemock)
target_include_directories(gtest_web SYSTEM PUBLIC ${LC_WEB_INCLUDE})
# The suite's own code is built for speed of building (the game's libraries it tests stay as the
# page has them): at -O1 the test files compile a fifth faster than at -O3 and the link takes
# seconds instead of a minute and a half of wasm-opt.
target_compile_options(gtest_web PRIVATE -w -O1)

file(GLOB_RECURSE TEST_SUPPORT CONFIGURE_DEPENDS tests/support/*.cpp)
file(GLOB_RECURSE UNIT_TESTS CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER UNIT_TESTS EXCLUDE REGEX "tests/(support|platform/backend/sdl_gles3|compile_checks)/")
# The SQLite backend is not in this build; the headless backend's stop test signals the game as a
# child process and reads its SQLite save (its frame test, headless_frames_test.cpp, runs here).
list(FILTER UNIT_TESTS EXCLUDE REGEX "tests/platform/(storage/sqlite_save_backend|backend/headless/headless_backend)_test.cpp")
# The desktop's leaderboard is a SQLite table beside the save.
list(FILTER UNIT_TESTS EXCLUDE REGEX "tests/platform/services/desktop_game_services_test.cpp")
# The kill test starts the game as a child process and reads its SQLite save.
list(FILTER UNIT_TESTS EXCLUDE REGEX "tests/progress/economy_kill_test.cpp")
add_executable(unit_tests ${UNIT_TESTS} ${TEST_SUPPORT} /usr/src/googletest/googletest/src/gtest_main.cc)
target_include_directories(unit_tests PRIVATE tests)
target_link_libraries(unit_tests PRIVATE game eng_web gtest_web)
target_compile_definitions(unit_tests PRIVATE LC_GAME_EXE="" LC_SOURCE_ROOT="${CMAKE_SOURCE_DIR}/src")
target_compile_options(unit_tests PRIVATE -O1)
target_link_options(unit_tests PRIVATE -O1 -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sTOTAL_STACK=4MB -sEXIT_RUNTIME=1 -lopenal)

# The frame cost benchmark, for node: the same program scripts/bench runs natively.
add_executable(bench_frame_cost bench/bench_frame_cost.cpp)
target_include_directories(bench_frame_cost PRIVATE tests)
target_link_libraries(bench_frame_cost PRIVATE game)
target_link_options(bench_frame_cost PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sTOTAL_STACK=1MB -sEXIT_RUNTIME=1)
