# ov_embed_files(TARGET <lib> NAMESPACE <ns> HEADER <name.h> FILES <symbol>=<path> ...)
# Builds a static library whose objects carry each file's bytes, embedded with the
# assembler's .incbin (fast, and no giant generated arrays), and a header that
# declares each as `std::string_view <symbol>()`. A change of a file rebuilds it.
function(ov_embed_files)
  cmake_parse_arguments(E "" "TARGET;NAMESPACE;HEADER" "FILES" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embed_${E_TARGET})
  file(MAKE_DIRECTORY ${out_dir})
  set(asm "")
  set(decls "")
  set(defs "")
  set(deps "")
  foreach(entry IN LISTS E_FILES)
    string(REPLACE "=" ";" parts ${entry})
    list(GET parts 0 symbol)
    list(GET parts 1 path)
    get_filename_component(path ${path} ABSOLUTE)
    list(APPEND deps ${path})
    string(APPEND asm
      "    .section .rodata.${symbol},\"a\"\n"
      "    .balign 16\n"
      "    .global ov_embed_${symbol}_begin\n"
      "ov_embed_${symbol}_begin:\n"
      "    .incbin \"${path}\"\n"
      "    .global ov_embed_${symbol}_end\n"
      "ov_embed_${symbol}_end:\n")
    string(APPEND decls
      "extern \"C\" const char ov_embed_${symbol}_begin[];\n"
      "extern \"C\" const char ov_embed_${symbol}_end[];\n")
    string(APPEND defs
      "inline std::string_view ${symbol}() {\n"
      "  return {ov_embed_${symbol}_begin,\n"
      "          static_cast<size_t>(ov_embed_${symbol}_end - ov_embed_${symbol}_begin)};\n"
      "}\n")
  endforeach()
  string(APPEND asm "    .section .note.GNU-stack,\"\",@progbits\n")
  file(CONFIGURE OUTPUT ${out_dir}/embedded.S CONTENT "${asm}")
  file(CONFIGURE OUTPUT ${out_dir}/${E_HEADER} CONTENT
    "// Generated: bytes of files embedded at build time.\n#pragma once\n\n#include <cstddef>\n#include <string_view>\n\n${decls}\nnamespace ${E_NAMESPACE} {\n\n${defs}\n}  // namespace ${E_NAMESPACE}\n")
  set_source_files_properties(${out_dir}/embedded.S PROPERTIES OBJECT_DEPENDS "${deps}" LANGUAGE ASM)
  add_library(${E_TARGET} STATIC ${out_dir}/embedded.S)
  target_include_directories(${E_TARGET} PUBLIC ${out_dir})
endfunction()
