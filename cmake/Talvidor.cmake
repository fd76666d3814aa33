# One static library per subsystem folder of src/, picked up by globbing so
# that a new source file needs no edit here.
set(TALVIDOR_SUBSYSTEMS platform shell engine movements setup traveller results
    names terminals members ebu hands publish submission)
set(TALVIDOR_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Sql
    Qt6::Network Qt6::Xml)

function(talvidor_add_subsystem name)
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
  if(NOT _src)
    return()
  endif()
  add_library(tv_${name} STATIC ${_src})
  target_include_directories(tv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tv_${name} PUBLIC ${TALVIDOR_QT_LIBS} OpenSSL::Crypto)
  set_property(GLOBAL APPEND PROPERTY TALVIDOR_LIBS tv_${name})
endfunction()

# Subsystems call each other both ways (through the interfaces that stand in
# for subsystems not yet built), so everything links as one rescanned group.
function(talvidor_link_all target)
  get_property(_libs GLOBAL PROPERTY TALVIDOR_LIBS)
  string(JOIN "," _joined ${_libs})
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${_joined}>" ${TALVIDOR_QT_LIBS} OpenSSL::Crypto)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
endfunction()
