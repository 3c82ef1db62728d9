# Build helpers shared by every folder of the project.

# Our own code is built with every warning; `run` and CI make them errors (MORVEX_WERROR), a plain build does
# not: another compiler or optimisation level may raise a new or a false warning where ours raised none.
set(MORVEX_WARNINGS -Wall -Wextra)
if(MORVEX_WERROR)
  list(APPEND MORVEX_WARNINGS -Werror)
endif()

if(MORVEX_SANITIZE)
  add_compile_options(-fsanitize=${MORVEX_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${MORVEX_SANITIZE})
endif()
if(MORVEX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The tests' own code needs little optimisation (the libraries under test keep theirs): -O1 builds much
# faster than the library's levels. Under AddressSanitizer most of a test TU's compile time goes on
# optimising and generating the instrumented code while the tests' own code runs little of the time (the
# library does the work), so there the tests are built at -O0.
# Derived at every configure (a cached default would stay behind when MORVEX_SANITIZE changes); a value
# given for MORVEX_TESTS_O overrides it.
set(MORVEX_TESTS_O "" CACHE STRING
    "the test targets' own optimisation option (empty: -O0 under AddressSanitizer, else -O1)")
if(MORVEX_TESTS_O)
  set(morvex_tests_o ${MORVEX_TESTS_O})
elseif(MORVEX_SANITIZE MATCHES "address")
  set(morvex_tests_o -O0)
else()
  set(morvex_tests_o -O1)
endif()

# Folders on the audio path, built with the optimisation options below.
set(MORVEX_DSP_FOLDERS modules sources filters voice effects engine)

# morvex_library(<folder> [DEPS <targets>...] [EXCLUDE <files>...])
# Builds every .cpp/.c below the current folder into the static library morvex_<folder>.
# Includes are written from src/ ("platform/vst/AEffect.h").
function(morvex_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(NOT sources)
    # A folder of headers only.
    add_library(morvex_${folder} INTERFACE)
    target_include_directories(morvex_${folder} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    if(ARG_DEPS)
      target_link_libraries(morvex_${folder} INTERFACE ${ARG_DEPS})
    endif()
    return()
  endif()
  add_library(morvex_${folder} STATIC ${sources})
  target_include_directories(morvex_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(morvex_${folder} PRIVATE ${MORVEX_WARNINGS})
  morvex_profil_cible(morvex_${folder})
  if(folder IN_LIST MORVEX_DSP_FOLDERS)
    # The audio path: full optimisation; the maths library's errno and trap semantics are not used
    # (NaN and infinity keep their IEEE behaviour, so the non-finite checks still work).
    target_compile_options(morvex_${folder} PRIVATE
      $<$<CONFIG:RelWithDebInfo,Release>:-O3> -fno-math-errno -fno-trapping-math)
  endif()
  if(ARG_DEPS)
    target_link_libraries(morvex_${folder} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# Precompiled headers for the tests: each test TU spends most of its time parsing GoogleTest, the standard
# library and, for the GUI and editor tests, VSTGUI. Two headers are compiled once per build folder, each in
# a target of its own built with the tests' own options, and every test target reuses one of them. A TU
# still includes everything it uses itself: the header only speeds it up, and a build without it (any
# build through a compiler launcher, below) compiles every TU from its own includes alone.
# A launcher such as ccache does not cache a TU that uses a precompiled header unless its configuration
# is sloppy about the header's macros and time stamps (sloppiness=pch_defines,time_macros), and even then
# each TU's entry hangs on the header's compiled bytes; so the headers are off by default wherever a launcher
# is set, and those builds stay cached as before.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(morvex_pch_defaut OFF)
else()
  set(morvex_pch_defaut ON)
endif()
option(MORVEX_PCH "precompiled headers for the tests (off by default with a compiler launcher)"
       ${morvex_pch_defaut})
set(MORVEX_PCH_STANDARD
    <algorithm> <array> <atomic> <bit> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <fstream> <functional> <limits> <map> <memory> <set> <sstream> <string> <thread> <vector>)
set(MORVEX_PCH_VSTGUI
    <vstgui/lib/cbitmap.h> <vstgui/lib/ccolor.h> <vstgui/lib/cdrawcontext.h> <vstgui/lib/cfont.h>
    <vstgui/lib/cframe.h> <vstgui/lib/cviewcontainer.h> <vstgui/lib/events.h> <vstgui/lib/controls/cbuttons.h>
    <vstgui/lib/controls/ccontrol.h> <vstgui/lib/controls/cknob.h> <vstgui/lib/controls/coptionmenu.h>
    <vstgui/lib/controls/ctextedit.h> <vstgui/lib/controls/ctextlabel.h>)

# morvex_pch_tests(): the two headers' targets (morvex_pch_tests, morvex_pch_tests_gui), once, where the
# tests are configured. Each is a test executable without tests, so that its options (the tests' level and
# warnings, position-independent executable code, the sanitizers) are those of the targets that reuse it.
function(morvex_pch_tests)
  if(NOT MORVEX_PCH)
    return()
  endif()
  set(vide ${CMAKE_BINARY_DIR}/pch/Vide.cpp)
  file(WRITE ${vide} "// The precompiled headers' own target: no code of its own.\n")
  foreach(cible IN ITEMS morvex_pch_tests morvex_pch_tests_gui)
    add_executable(${cible} ${vide})
    morvex_sans_lto(${cible})
    target_compile_options(${cible} PRIVATE ${MORVEX_WARNINGS} ${morvex_tests_o})
    target_link_libraries(${cible} PRIVATE GTest::gtest GTest::gtest_main)
  endforeach()
  target_precompile_headers(morvex_pch_tests PRIVATE <gtest/gtest.h> ${MORVEX_PCH_STANDARD})
  target_link_libraries(morvex_pch_tests_gui PRIVATE vstgui)
  target_precompile_headers(morvex_pch_tests_gui PRIVATE <gtest/gtest.h> ${MORVEX_PCH_STANDARD} ${MORVEX_PCH_VSTGUI})
endfunction()

# The test targets over the editor's libraries take the header with VSTGUI's; every other takes the first.
set(MORVEX_PCH_LIBS_GUI morvex_gui morvex_editor morvex_harnais morvex_presets_vue)

# morvex_test(<name> SOURCES <files>... [LIBS <targets>...] [LABELS <labels>...] [TIMEOUT <seconds>])
# A GoogleTest executable; each test case becomes one CTest test.
# The label "concurrency" also puts it in the ThreadSanitizer run; "minuterie" marks a test that waits on the
# plug-in's wall-clock timer, the only kind `run` retries after a failure.
function(morvex_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  morvex_sans_lto(${name})
  target_compile_options(${name} PRIVATE ${MORVEX_WARNINGS} ${morvex_tests_o})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock PkgConfig::MORVEX_FFTW)
  if(MORVEX_PCH)
    set(pch morvex_pch_tests)
    foreach(lib IN LISTS ARG_LIBS)
      if(lib IN_LIST MORVEX_PCH_LIBS_GUI)
        set(pch morvex_pch_tests_gui)
      endif()
    endforeach()
    target_precompile_headers(${name} REUSE_FROM ${pch})
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  # Several labels reach CTest joined into one ("host,minuterie"): the discovery script would read a second
  # list item as a property name. `ctest -L`/`-LE` match labels as regular expressions, so each still selects.
  list(JOIN ARG_LABELS "," labels)
  # A TIMEOUT of the test's own outlasts the run's default (`ctest --timeout`); the order in which the
  # long tests start is morvex_test_couts's.
  set(properties LABELS "${labels}")
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  if("concurrency" IN_LIST ARG_LABELS)
    add_dependencies(concurrency_tests ${name})
  endif()
endfunction()

# morvex_test_couts(<test> <seconds> [<test> <seconds>...]): the current folder's longest tests, each with
# the seconds it took in the slowest tree that runs it, as its COST. CTest starts the costliest tests first;
# a fresh build folder has no timings of its own to tell it, and a long test started last runs alone at
# the end of the run. Called once per folder, after its tests: GoogleTest's discovery names its tests only
# when ctest runs, so their costs go in a file ctest reads after the discovered tests (a name no longer
# found there is skipped); a test of add_test's gets its cost here.
function(morvex_test_couts)
  set(fichier ${CMAKE_CURRENT_BINARY_DIR}/morvex_couts_tests.cmake)
  set(texte "# The long tests' costs (morvex_test_couts), read by ctest after the discovered tests.\n")
  while(ARGN)
    list(POP_FRONT ARGN test secondes)
    if(TEST "${test}")
      set_tests_properties("${test}" PROPERTIES COST ${secondes})
    else()
      string(APPEND texte "set_tests_properties([==[${test}]==] PROPERTIES COST ${secondes})\n")
    endif()
  endwhile()
  file(WRITE ${fichier} "${texte}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${fichier})
endfunction()

# morvex_fuzz(<name> SOURCES <files>... [LIBS <targets>...])
# A libFuzzer target, built only in the fuzzing configuration.
function(morvex_fuzz name)
  if(NOT MORVEX_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${MORVEX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY MORVEX_FUZZ_TARGETS ${name})
endfunction()

# morvex_bench(<name> SOURCES <files>... [LIBS <targets>...])
function(morvex_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  morvex_sans_lto(${name})
  target_compile_options(${name} PRIVATE ${MORVEX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
