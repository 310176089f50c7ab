# Build conventions shared by every folder: architecture name, static linking, GoogleTest and test registration.

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(ORVAN_ARCH win64)
  else()
    set(ORVAN_ARCH win32)
  endif()
  enable_language(RC)
  add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX)
  # Deliverables and test programs alike carry their runtime: no MinGW DLL may be needed beside them.
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -static -static-libgcc -static-libstdc++")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -static -static-libgcc -static-libstdc++")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " -static -static-libgcc -static-libstdc++")
  # Libraries loaded by a host are GUI-subsystem images, as the hosts' own plug-ins are.
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,--subsystem,windows")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,--subsystem,windows")
  # Two builds of one commit give the same bytes: no link time in the headers, no build folder in the code or
  # in the symbols (the later map wins, so the build folder inside the checkout keeps its own name).
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " -Wl,--no-insert-timestamp -Wl,--gc-sections")
  endforeach()
  # The shipped programs wait on the user, the disk and the host, never on the processor: size wins over -O3.
  set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
  add_compile_options(-g -ffunction-sections -fdata-sections
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}=/orvan -ffile-prefix-map=${CMAKE_BINARY_DIR}=/orvan-build)
else()
  set(ORVAN_ARCH native)
endif()
add_compile_options(-Wall -Wextra)

# The other architecture's build folder: tests that need a program of the other bitness find it there.
set(ORVAN_BUILD_ROOT ${CMAKE_SOURCE_DIR}/build CACHE PATH "Folder holding the native, win32 and win64 builds")
set(ORVAN_WIN32_DIR ${ORVAN_BUILD_ROOT}/win32)
set(ORVAN_WIN64_DIR ${ORVAN_BUILD_ROOT}/win64)

# GoogleTest from Debian's sources, built with the same compiler as the code under test.
set(ORVAN_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
if(EXISTS ${ORVAN_GTEST_SOURCE}/CMakeLists.txt AND NOT TARGET gtest)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ORVAN_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# orvan_add_gtest(NAME SOURCES ... [LIBS ...] [ENV VAR=VALUE ...] [TIMEOUT s] [LABELS ...] [PARALLEL])
# One GoogleTest program, one ctest entry; under a cross build ctest runs it through Wine.
# Windows tests share one Wine prefix, its registry and C: drive, so they run one at a time unless
# PARALLEL says the program touches nothing shared (no registry, only folders of its own). A test that needs
# a further lock appends it (set_property(TEST ... APPEND PROPERTY RESOURCE_LOCK ...)), never replaces this one.
function(orvan_add_gtest name)
  cmake_parse_arguments(T "PARALLEL" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(WIN32)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE OFF)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 240)
  endif()
  add_test(NAME ${ORVAN_ARCH}.${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${ORVAN_ARCH}.${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${ORVAN_ARCH};${T_LABELS}"
    ENVIRONMENT "ORVAN_SOURCE_DIR=${CMAKE_SOURCE_DIR};ORVAN_BUILD_DIR=${CMAKE_BINARY_DIR};ORVAN_WIN32_DIR=${ORVAN_WIN32_DIR};ORVAN_WIN64_DIR=${ORVAN_WIN64_DIR};${T_ENV}")
  if(WIN32 AND NOT T_PARALLEL)
    set_tests_properties(${ORVAN_ARCH}.${name} PROPERTIES RESOURCE_LOCK wine_prefix)
  endif()
endfunction()

# Every program and library of one build lands in bin/, so tests find their helpers and plug-ins beside them.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# orvan_add_bench(NAME SOURCES ... [LIBS ...]): a benchmark program that ./run bench runs; never a test.
function(orvan_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  set_property(GLOBAL APPEND PROPERTY ORVAN_BENCHMARKS "$<TARGET_FILE:${name}>")
endfunction()

# orvan_use_json(TARGET PUBLIC|PRIVATE): nlohmann's json.hpp for a target. json.hpp includes its parts as
# <nlohmann/...>: a folder of the build holding only a link to them keeps the rest of /usr/include away from
# the MinGW compiler.
function(orvan_use_json target scope)
  set(folder ${CMAKE_BINARY_DIR}/json-include)
  if(NOT EXISTS ${folder}/nlohmann)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK /usr/include/nlohmann ${folder}/nlohmann SYMBOLIC)
  endif()
  target_include_directories(${target} SYSTEM ${scope} ${folder})
endfunction()

# orvan_ship(TARGET ...): a binary that ships. After each link its symbols move to symbols/NAME.debug in the
# build (kept for crash reports, never shipped), and the file itself keeps only a link to them, so the tests run
# the very bytes a customer gets.
function(orvan_ship)
  if(NOT WIN32)
    return()
  endif()
  set(symbols ${CMAKE_BINARY_DIR}/symbols)
  # objcopy stamps the header it rewrites with the time unless given one; the linker's is 0, so is this.
  set(objcopy ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_OBJCOPY})
  file(MAKE_DIRECTORY ${symbols})
  foreach(target ${ARGN})
    set(debug ${symbols}/$<TARGET_FILE_NAME:${target}>.debug)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${objcopy} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
      COMMAND ${objcopy} --strip-all --add-gnu-debuglink=${debug} $<TARGET_FILE:${target}>
      VERBATIM)
  endforeach()
endfunction()
