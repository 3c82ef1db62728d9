# The shipped plug-in's build (GCC, Release): profile feedback and link-time optimisation.
#
# Profile feedback: a Release build first builds an instrumented copy of the project in <build>/profil, runs
# its tools/empreinte (fixed phrases through the plug-in object: the test patch, the demo patch with its
# effects, drawn patches, every path of the voice filter, then every factory preset), and compiles our own
# code with what that run counted: the compiler lays out and inlines the hot paths (the oscillators' loops
# and corrections, the effects' blocks, the frame loop) by how often they run.
# Link-time optimisation: our libraries carry their intermediate code beside their object code, and the
# plug-in and the tools are optimised across them at link time (calls from one folder into another inlined
# where they are hot); the tests and benchmarks link the object code as before, at no extra link time.
# Neither changes the arithmetic (no fast-math; the kernels keep -ffp-contract=off in every function, which
# link-time inlining keeps), so the plug-in renders the same bits as without them: `run test` compares the
# Release bundle's renders with the tested tree's.
#
# MORVEX_PGO, MORVEX_LTO: on by default in a Release build with GCC 11 or later (-fprofile-prefix-path lets
# the two build folders share one profile) that is not cross-compiled and not instrumented otherwise; off in
# every other configuration. MORVEX_PGO_INSTRUMENTE (set only by the instrumented copy): the folder its
# counts go to.
set(morvex_livraison_defaut OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND
   CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 11 AND NOT CMAKE_CROSSCOMPILING AND
   NOT MORVEX_SANITIZE AND NOT MORVEX_FUZZ)
  set(morvex_livraison_defaut ON)
endif()
option(MORVEX_PGO "build our code with profile feedback from a training render (Release, GCC)"
       ${morvex_livraison_defaut})
option(MORVEX_LTO "link the plug-in and the tools with link-time optimisation (Release, GCC)"
       ${morvex_livraison_defaut})
set(MORVEX_PGO_INSTRUMENTE "" CACHE PATH "instrumented copy only: the folder its profile counts go to")

if(MORVEX_LTO)
  # Every executable and module is optimised at link time; morvex_sans_lto() takes a target back out.
  add_link_options(-flto=auto)
endif()

# The training's counts and the stamp written once they are complete.
set(morvex_pgo_profil "${CMAKE_BINARY_DIR}/profil/comptes")
set(morvex_pgo_tampon "${CMAKE_BINARY_DIR}/profil/entraine.stamp")

if(MORVEX_PGO_INSTRUMENTE)
  # The instrumented copy: every executable and module links the profiling runtime.
  add_link_options(-fprofile-generate)
elseif(MORVEX_PGO)
  include(ExternalProject)
  # The copy is configured as this build is (compiler, flags, where the dependencies are), so that every
  # function it counts is the function compiled here; it builds only the training tool and what it links.
  set(arguments
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
      -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
      "-DCMAKE_C_FLAGS=${CMAKE_C_FLAGS}"
      "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
      "-DCMAKE_C_FLAGS_RELEASE=${CMAKE_C_FLAGS_RELEASE}"
      "-DCMAKE_CXX_FLAGS_RELEASE=${CMAKE_CXX_FLAGS_RELEASE}"
      "-DCMAKE_PREFIX_PATH=${CMAKE_PREFIX_PATH}"
      "-DMORVEX_VSTGUI_SNAPSHOT=${MORVEX_VSTGUI_SNAPSHOT}"
      -DMORVEX_WERROR=${MORVEX_WERROR}
      -DMORVEX_TESTS=OFF
      -DMORVEX_BENCH=OFF
      -DMORVEX_PGO=OFF
      -DMORVEX_LTO=OFF
      "-DMORVEX_PGO_INSTRUMENTE=${morvex_pgo_profil}")
  foreach(variable IN ITEMS CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
                            FETCHCONTENT_SOURCE_DIR_VSTGUI)
    if(${variable})
      list(APPEND arguments "-D${variable}=${${variable}}")
    endif()
  endforeach()
  set(outil "${CMAKE_BINARY_DIR}/profil/build/tools/empreinte")
  # Only the training tool and the copy's factory bank; with make, through $(MAKE), so that the copy's build
  # shares the jobs of this one.
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(construction "$(MAKE)" empreinte banque_usine)
  else()
    set(construction ${CMAKE_COMMAND} --build <BINARY_DIR> --target empreinte banque_usine)
  endif()
  ExternalProject_Add(morvex_profil
      SOURCE_DIR "${PROJECT_SOURCE_DIR}"
      BINARY_DIR "${CMAKE_BINARY_DIR}/profil/build"
      PREFIX "${CMAKE_BINARY_DIR}/profil"
      CMAKE_ARGS ${arguments}
      BUILD_COMMAND ${construction}
      BUILD_ALWAYS ON
      BUILD_BYPRODUCTS "${outil}"
      INSTALL_COMMAND "")
  # The training runs again only when the tool or the factory bank changed; each run starts from no counts,
  # so the profile is always the counts of the code of this tree.
  file(GLOB banque CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/factory/preset*")
  add_custom_command(
      OUTPUT "${morvex_pgo_tampon}"
      COMMAND ${CMAKE_COMMAND} -E rm -rf "${morvex_pgo_profil}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${morvex_pgo_profil}"
      COMMAND "${outil}" --banque "${CMAKE_BINARY_DIR}/profil/build/share"
      COMMAND ${CMAKE_COMMAND} -E touch "${morvex_pgo_tampon}"
      DEPENDS "${outil}" morvex_profil ${banque}
      COMMENT "Training render of the instrumented plug-in (profile feedback)"
      VERBATIM)
  add_custom_target(morvex_profil_entraine DEPENDS "${morvex_pgo_tampon}")
endif()

# morvex_profil_cible(<target>): our code's options for one target of this build: its intermediate code
# kept for link-time optimisation; counted in the instrumented copy, compiled from the counts here. Object
# files carry the same paths below both build folders, which -fprofile-prefix-path strips from the counts'
# names.
function(morvex_profil_cible cible)
  if(MORVEX_LTO)
    target_compile_options(${cible} PRIVATE -flto=auto -ffat-lto-objects)
  endif()
  if(MORVEX_PGO_INSTRUMENTE)
    target_compile_options(${cible} PRIVATE "-fprofile-generate=${MORVEX_PGO_INSTRUMENTE}"
                           "-fprofile-prefix-path=${CMAKE_BINARY_DIR}" -fprofile-update=single)
  elseif(MORVEX_PGO)
    # A function the training never ran is compiled as without feedback rather than for size; a file it
    # never reached has no counts, which is no fault.
    target_compile_options(${cible} PRIVATE "-fprofile-use=${morvex_pgo_profil}"
                           "-fprofile-prefix-path=${CMAKE_BINARY_DIR}" -fprofile-partial-training
                           -Wno-missing-profile)
    add_dependencies(${cible} morvex_profil_entraine)
    # Every object is compiled again after a new training.
    get_target_property(sources ${cible} SOURCES)
    set_property(SOURCE ${sources} TARGET_DIRECTORY ${cible} APPEND PROPERTY OBJECT_DEPENDS
                 "${morvex_pgo_tampon}")
  endif()
endfunction()

# morvex_sans_lto(<target>): an executable linked from the libraries' object code (tests, benchmarks): their
# link stays as fast as without link-time optimisation.
function(morvex_sans_lto cible)
  if(MORVEX_LTO)
    target_link_options(${cible} PRIVATE -fno-lto)
  endif()
endfunction()
