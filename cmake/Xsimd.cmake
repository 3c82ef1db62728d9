# xsimd (header-only, BSD-3; Debian libxsimd-dev): the SIMD kernels that are built once per target and chosen
# at run time. Required: a build without it stops here rather than fall back to other code.
find_package(xsimd 8.1 CONFIG QUIET)
if(NOT xsimd_FOUND)
  message(FATAL_ERROR "xsimd 8.1 or later was not found: install it (Debian: apt-get install libxsimd-dev, "
                      "or ./run, which does) or point CMAKE_PREFIX_PATH at its installation")
endif()

# The licence shipped in the bundle's Contents/Resources/licenses/: Debian's copyright file of the package,
# or the LICENSE of an installation beside its headers.
get_target_property(xsimd_includes xsimd INTERFACE_INCLUDE_DIRECTORIES)
list(GET xsimd_includes 0 xsimd_include)
# Its headers only: Debian's package config also links xtl, which the kernels do not use.
add_library(morvex_xsimd INTERFACE)
target_include_directories(morvex_xsimd SYSTEM INTERFACE ${xsimd_includes})
find_file(MORVEX_XSIMD_LICENCE NAMES copyright LICENSE
          PATHS "${xsimd_include}/../share/doc/libxsimd-dev" "${xsimd_include}/../share/doc/xsimd"
                "${xsimd_include}/.."
          NO_DEFAULT_PATH)
if(NOT MORVEX_XSIMD_LICENCE)
  message(FATAL_ERROR "xsimd's licence was not found beside ${xsimd_include}")
endif()

# morvex_simd_target(<file> <target>): a kernel's translation unit built for one SIMD target ("sse2",
# "avx2"), never contracting a product and a sum into a fused multiply-add, so that every target rounds the
# same way.
function(morvex_simd_target file target)
  set(options -ffp-contract=off)
  if(target STREQUAL "avx2")
    list(APPEND options -mavx2)
  endif()
  set_source_files_properties(${file} PROPERTIES COMPILE_OPTIONS "${options}")
endfunction()
