# The core is one static library per layer, each linking only the layers below it:
#   platform  <  dictionary, document  <  settings  <  engine
# The Qt side is layered the same way, each library linking only what is below it:
#   document  <  qt (platform/qt)  <  integration  <  ui (with engine)  <  app
# and the command-line front end, tools (quendrel_cli), sits on the engine.
# A layer's library offers its own folder alone as an include root (a link to the folder in the
# build tree), so a lower layer that includes a higher layer's header, or Qt, does not build.
# Only the tests and benchmarks see the whole source tree (quendrel_core).

# quendrel_layer_root(<folder> <variable>): the include root of a layer, a folder in the build tree
# that holds a link to the layer's source folder and nothing else.
function(quendrel_layer_root folder variable)
  string(REPLACE "/" "_" flat "${folder}")
  set(root "${CMAKE_BINARY_DIR}/layers/${flat}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" RESULT linked SYMBOLIC)
  if(NOT linked EQUAL 0)
    # Without links (Windows without the right to make them) the layers still build, unchecked.
    message(WARNING "No link for the ${folder} layer (${linked}): its includes are not checked")
    set(root "${PROJECT_SOURCE_DIR}")
  endif()
  set(${variable} "${root}" PARENT_SCOPE)
endfunction()

# quendrel_layer(<folder> [NAME <name>] BELOW <libraries> SOURCES <files>): the library
# quendrel_<name> (the folder's name unless given) of the sources in <folder>.
function(quendrel_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME" "BELOW;SOURCES")
  if(NOT arg_NAME)
    set(arg_NAME "${folder}")
  endif()
  set(target quendrel_${arg_NAME})
  add_library(${target} STATIC ${arg_SOURCES})
  quendrel_layer_root("${folder}" root)
  target_include_directories(${target} PUBLIC "${root}")
  target_link_libraries(${target} PUBLIC ${arg_BELOW})
  quendrel_warnings(${target})
endfunction()
