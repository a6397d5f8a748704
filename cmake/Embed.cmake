# Embeds files into the binary.
#   sf_embed(target NAMESPACE ns FUNCTION Name HEADER path/to/header.h FILES a.xml b.xml)
# generates a source defining ns::Name() (declared in HEADER), which lists
# {name, bytes} per file, name being the file name without its extension.
function(sf_embed target)
  cmake_parse_arguments(E "" "NAMESPACE;FUNCTION;HEADER" "FILES" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${E_FUNCTION}.cpp)
  set(abs_files)
  foreach(f ${E_FILES})
    get_filename_component(a ${f} ABSOLUTE)
    list(APPEND abs_files ${a})
  endforeach()
  string(REPLACE ";" "|" files_arg "${abs_files}")
  # Run on every build: the script compares contents and rewrites the source
  # only when a file changed, so a build tree whose timestamps cannot be
  # trusted (restored from a cache, say) still embeds what the sources hold.
  add_custom_target(${target}_${E_FUNCTION}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DNS=${E_NAMESPACE} -DFUNCTION=${E_FUNCTION} -DHEADER=${E_HEADER}
            "-DFILES=${files_arg}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedScript.cmake
    BYPRODUCTS ${out}
    COMMENT "Embedding the files of ${target}"
    VERBATIM)
  add_dependencies(${target} ${target}_${E_FUNCTION})
  target_sources(${target} PRIVATE ${out})
endfunction()
