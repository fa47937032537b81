# The core is one static library per layer, each linking only the layers below it:
#   platform  <  dictionary, document  <  settings  <  engine
# A layer's library offers its own folder alone as an include root (a link to the folder in the
# build tree), so a lower layer that includes a higher layer's header, or Qt, does not build.
# Everything above the core links quendrel_core and sees the whole source tree.

# quendrel_layer(<folder> BELOW <libraries> SOURCES <files>): the library quendrel_<folder>.
function(quendrel_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "BELOW;SOURCES")
  set(target quendrel_${folder})
  add_library(${target} STATIC ${arg_SOURCES})
  set(root "${CMAKE_BINARY_DIR}/layers/${folder}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" RESULT linked SYMBOLIC)
  if(NOT linked EQUAL 0)
    # Without links (Windows without the right to make them) the layers still build, unchecked.
    message(WARNING "No link for the ${folder} layer (${linked}): its includes are not checked")
    set(root "${PROJECT_SOURCE_DIR}")
  endif()
  target_include_directories(${target} PUBLIC "${root}")
  target_link_libraries(${target} PUBLIC ${arg_BELOW})
  quendrel_warnings(${target})
endfunction()
