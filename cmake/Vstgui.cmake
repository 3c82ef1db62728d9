# The GUI library: VSTGUI 4.14.2, pinned to its upstream commit.
#
# The unmodified snapshot in ../shared/vendor/vstgui-4.14.2 is the source folder when it exists, so no
# network is needed; elsewhere FetchContent downloads the same commit. The snapshot is read-only: the build
# writes only into the binary folder. Only the `vstgui` library target is built (EXCLUDE_FROM_ALL), with
# VSTGUI's own flags; our warnings never reach its sources, and our code includes it as SYSTEM headers.
# The sanitizer options of Morvex.cmake are directory-wide, so they reach VSTGUI as well.

include(FetchContent)

set(MORVEX_VSTGUI_SNAPSHOT "${PROJECT_SOURCE_DIR}/../shared/vendor/vstgui-4.14.2" CACHE PATH
    "local unmodified VSTGUI 4.14.2 snapshot, used instead of the download when it exists")
if(NOT FETCHCONTENT_SOURCE_DIR_VSTGUI AND EXISTS "${MORVEX_VSTGUI_SNAPSHOT}/vstgui/CMakeLists.txt")
  get_filename_component(snapshot "${MORVEX_VSTGUI_SNAPSHOT}" REALPATH)
  set(FETCHCONTENT_SOURCE_DIR_VSTGUI "${snapshot}")
endif()

set(VSTGUI_STANDALONE OFF CACHE BOOL "" FORCE)
set(VSTGUI_STANDALONE_EXAMPLES OFF CACHE BOOL "" FORCE)
set(VSTGUI_TOOLS OFF CACHE BOOL "" FORCE)
set(VSTGUI_ENABLE_XMLPARSER OFF CACHE BOOL "" FORCE)
set(VSTGUI_ENABLE_OPENGL_SUPPORT OFF CACHE BOOL "" FORCE)
# The multi-frame control constructors and the CPoint&/CButtonState mouse methods exist only with these.
set(VSTGUI_ENABLE_DEPRECATED_METHODS ON CACHE BOOL "" FORCE)

FetchContent_Declare(vstgui
  GIT_REPOSITORY https://github.com/steinbergmedia/vstgui.git
  GIT_TAG 2c47dfd244a7333e606035b2a370371df1221d87) # v4.14.2
FetchContent_GetProperties(vstgui)
if(NOT vstgui_POPULATED)
  FetchContent_Populate(vstgui)
  # The snapshot's root adds its folder without EXCLUDE_FROM_ALL: add the library folder directly.
  add_subdirectory(${vstgui_SOURCE_DIR}/vstgui ${vstgui_BINARY_DIR} EXCLUDE_FROM_ALL SYSTEM)
endif()
set(MORVEX_VSTGUI_SOURCE_DIR "${vstgui_SOURCE_DIR}" CACHE INTERNAL "")

# VSTGUI's own definitions are private and exist only for Debug, Release and ReleaseLTO. The ones that
# change class layouts are made PUBLIC and the same in every configuration, so our code and the library
# agree on every vtable (DEBUG adds a virtual to CView).
target_compile_definitions(vstgui PUBLIC
  VSTGUI_ENABLE_DEPRECATED_METHODS=1 VSTGUI_OPENGL_SUPPORT=0 VSTGUI_ENABLE_XML_PARSER=0
  $<$<CONFIG:Debug>:DEBUG=1>)
target_include_directories(vstgui SYSTEM INTERFACE ${vstgui_SOURCE_DIR})

# The licences shipped in the bundle's Contents/Resources/licenses/.
set(MORVEX_VSTGUI_LICENCES
    "${vstgui_SOURCE_DIR}/LICENSE"
    "${vstgui_SOURCE_DIR}/vstgui/lib/platform/common/stb_textedit.h"
    CACHE INTERNAL "")
