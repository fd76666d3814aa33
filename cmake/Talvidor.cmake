# The program's libraries and the order of their layers.
#
# Layers, from the bottom: core (the toolkit and the application context),
# platform (our layers in place of the operating system's services), then each
# subsystem's logic; above all logic, the windows, dialogs and printouts
# (the *_ui libraries, in the same order), and shell_ui (start-up and the main
# window) on top. A library links only libraries listed before it: a call
# upward goes through the hooks header of the calling subsystem. Logic
# libraries link no Qt Widgets and no PrintSupport.
set(TALVIDOR_LAYERS
    core platform
    engine movements members hands ebu setup traveller results names terminals
    publish submission shell
    core_ui platform_ui
    movements_ui members_ui hands_ui ebu_ui setup_ui traveller_ui results_ui
    names_ui terminals_ui publish_ui submission_ui shell_ui)

set(TALVIDOR_LOGIC_QT Core Gui Network Sql Xml)
set(TALVIDOR_UI_QT Widgets PrintSupport)

option(TALVIDOR_LAYER_CHECK "Link every library on its own to prove it calls nothing above it" ON)
option(TALVIDOR_PCH "Precompile the Qt, standard and test headers most sources include" ON)

# Precompiled headers: one per kind of source (logic, windows, logic tests,
# window tests), each compiled once in a holder target and reused by every
# target of its kind. A reused header is only taken when the compiler flags
# and the macros it reads match, so a holder links what its users link; GCC
# warns (-Winvalid-pch) where it would have to fall back to the full headers.
# talvidor_pch_holder(<kind> <header> <libraries that give its flags>)
function(talvidor_pch_holder kind header)
  if(NOT TALVIDOR_PCH)
    return()
  endif()
  add_library(tv_pch_${kind} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_link_libraries(tv_pch_${kind} PRIVATE ${ARGN})
  target_precompile_headers(tv_pch_${kind} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/${header})
endfunction()

# Moc runs only for targets that need it: every window library, and any other
# target one of whose files declares a Q_OBJECT class (seen when cmake runs).
# talvidor_automoc(<target> <files>)
function(talvidor_automoc target)
  foreach(file ${ARGN})
    file(STRINGS ${file} _meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
    if(_meta)
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
      return()
    endif()
  endforeach()
endfunction()

# Unity builds: a target's sources compiled a few at a time as one unit, so
# the headers they share are read once per unit instead of once per source.
# A source that defines a local name another source of its target defines
# too (a helper in an anonymous namespace, a file-level constant) is listed
# in TALVIDOR_NO_UNITY_SOURCES (its path from the top folder) and compiled on
# its own; the rest of its target still shares units. A whole target can be
# kept out by listing it in TALVIDOR_NO_UNITY. Such a clash is a compile
# error ("redefinition of", "is ambiguous") naming both sources; a build with
# TALVIDOR_UNITY_BATCH=0 puts each target's sources in one unit and so shows
# every clash at once, whichever sources a unit of eight happens to hold.
option(TALVIDOR_UNITY "Compile each target's sources a few at a time as one unit" ON)
set(TALVIDOR_UNITY_BATCH 8 CACHE STRING "Sources in one unit of a unity build (0: all of a target's)")
set(TALVIDOR_NO_UNITY)
set(TALVIDOR_NO_UNITY_SOURCES
    src/ebu/ebufiles.cpp src/ebu/ebureference.cpp src/ebu/ecatsimport.cpp
    src/engine/combine.cpp src/engine/scoreboard.cpp src/engine/sessionstate.cpp
    src/engine/teamsmatch.cpp
    src/members/handicapcommands.cpp src/members/ui/memberswindow.cpp
    src/names/phantompair.cpp src/names/ui/twosessionwindow.cpp
    src/publish/htmlpages.cpp
    src/results/ui/summarypairspages.cpp src/results/ui/teamresultsprint.cpp
    src/setup/sections.cpp
    src/submission/prizes.cpp src/submission/usebioteams.cpp
    src/terminals/receiveresults.cpp
    src/traveller/ui/travhelpwindow.cpp
    tests/ebu/test_ebudownload.cpp
    tests/engine/test_match_audit.cpp tests/engine/test_sessionlock.cpp
    tests/engine/test_teamsmatch.cpp
    tests/hands/test_handsheet.cpp tests/hands/test_pbnreader.cpp
    tests/names/ui/test_twosessionroad.cpp)
function(talvidor_unity target)
  if(TALVIDOR_UNITY AND NOT target IN_LIST TALVIDOR_NO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TALVIDOR_UNITY_BATCH})
    # In a unit the sources are included files, so GCC would take a test
    # fixture in an anonymous namespace for one in a header.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    get_target_property(_sources ${target} SOURCES)
    foreach(file ${_sources})
      get_filename_component(_abs ${file} ABSOLUTE)
      file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_abs})
      if(_rel IN_LIST TALVIDOR_NO_UNITY_SOURCES)
        set_source_files_properties(${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
endfunction()

# The precompiled header of the target's kind, and a unity build.
# talvidor_build_kind(<target> <kind>)
function(talvidor_build_kind target kind)
  if(TALVIDOR_PCH)
    target_precompile_headers(${target} REUSE_FROM tv_pch_${kind})
  endif()
  talvidor_unity(${target})
endfunction()

talvidor_pch_holder(logic pch_logic.h Qt6::Core Qt6::Gui)
talvidor_pch_holder(ui pch_ui.h Qt6::Core Qt6::Gui Qt6::Widgets)

# talvidor_library(<name> [DEPS <libraries below it>] [QT <Qt modules>] [LIBS <other libraries>])
# Builds tv_<name> from src/<subsystem>/*.cpp (or src/<subsystem>/ui/*.cpp for
# <subsystem>_ui).
function(talvidor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;QT;LIBS" ${ARGN})
  list(FIND TALVIDOR_LAYERS ${name} _index)
  if(_index EQUAL -1)
    message(FATAL_ERROR "Library ${name} is not in TALVIDOR_LAYERS (cmake/Talvidor.cmake)")
  endif()
  if(name MATCHES "_ui$")
    string(REGEX REPLACE "_ui$" "" _sub ${name})
    set(_dir ${CMAKE_SOURCE_DIR}/src/${_sub}/ui)
    set(_ui TRUE)
  else()
    set(_dir ${CMAKE_SOURCE_DIR}/src/${name})
    set(_ui FALSE)
  endif()
  foreach(dep ${ARG_DEPS})
    list(FIND TALVIDOR_LAYERS ${dep} _depIndex)
    if(_depIndex EQUAL -1 OR NOT _depIndex LESS _index)
      message(FATAL_ERROR "tv_${name} may not link tv_${dep}: it lies above it in the layers")
    endif()
    if(NOT _ui AND dep MATCHES "_ui$")
      message(FATAL_ERROR "tv_${name} is logic and may not link the windows of tv_${dep}")
    endif()
  endforeach()
  set(_qt)
  foreach(module ${ARG_QT})
    if(NOT _ui AND NOT module IN_LIST TALVIDOR_LOGIC_QT)
      message(FATAL_ERROR "tv_${name} is logic and may not link Qt ${module}")
    endif()
    list(APPEND _qt Qt6::${module})
  endforeach()
  if(_ui)
    list(APPEND _qt Qt6::Widgets)
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${_dir}/*.cpp ${_dir}/*.h)
  add_library(tv_${name} STATIC ${_src})
  target_include_directories(tv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  list(TRANSFORM ARG_DEPS PREPEND tv_ OUTPUT_VARIABLE _deps)
  target_link_libraries(tv_${name} PUBLIC ${_deps} Qt6::Core ${_qt} ${ARG_LIBS})
  if(_ui)
    set_target_properties(tv_${name} PROPERTIES AUTOMOC ON)
    talvidor_build_kind(tv_${name} ui)
  else()
    talvidor_automoc(tv_${name} ${_src})
    talvidor_build_kind(tv_${name} logic)
  endif()

  # The whole library linked with only what it names: a call into a library
  # above it (or one it forgot to name) is an undefined reference here.
  if(TALVIDOR_LAYER_CHECK)
    add_executable(layercheck_${name} ${CMAKE_SOURCE_DIR}/cmake/layercheck.cpp)
    target_link_libraries(layercheck_${name} PRIVATE
      "$<LINK_LIBRARY:WHOLE_ARCHIVE,tv_${name}>")
    set_target_properties(layercheck_${name} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layercheck)
  endif()
endfunction()

# An executable (a tool, a test, a benchmark) linked with the named libraries.
function(talvidor_link target)
  list(TRANSFORM ARGN PREPEND tv_ OUTPUT_VARIABLE _libs)
  target_link_libraries(${target} PRIVATE ${_libs})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
endfunction()
