# An imported target for a header-only package of the build machine, for a
# cross build: its include folder holds a link to the package's own header
# folder and nothing else, so the build machine's other headers stay out of
# the cross compiler's way.
function(quarn_cross_header_package target header_dir)
  if(TARGET ${target})
    return()
  endif()
  get_filename_component(name ${header_dir} NAME)
  set(stage ${CMAKE_BINARY_DIR}/cross-include/${name})
  if(NOT EXISTS ${header_dir})
    message(FATAL_ERROR "${header_dir} is missing: install the package that ships it")
  endif()
  if(NOT EXISTS ${stage}/${name})
    file(MAKE_DIRECTORY ${stage})
    file(CREATE_LINK ${header_dir} ${stage}/${name} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${stage})
endfunction()
