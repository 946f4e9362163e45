# Writes the assembled display program and its layout equates as a C++ header.
#
# Run as: cmake -DSOURCE=<asm> -DBINARY=<bin> -DHEADER=<header> -P embed_display_program.cmake

foreach(argument SOURCE BINARY HEADER)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "embed_display_program: ${argument} is not set")
  endif()
endforeach()

# Every equ line of the source is part of the layout shared with the writer.
set(equate_pattern "^([A-Z][A-Z0-9_]*) equ (0x[0-9A-Fa-f]+|[0-9]+)$")
file(STRINGS "${SOURCE}" equate_lines REGEX "${equate_pattern}")
if(NOT equate_lines)
  message(FATAL_ERROR "embed_display_program: no layout equates in ${SOURCE}")
endif()

set(constants "")
unset(program_size)
foreach(line IN LISTS equate_lines)
  string(REGEX MATCH "${equate_pattern}" _ "${line}")
  set(name "${CMAKE_MATCH_1}")
  set(value "${CMAKE_MATCH_2}")
  if(name STREQUAL "PROGRAM_SIZE")
    math(EXPR program_size "${value}")
  endif()
  string(TOLOWER "${name}" constant_name)
  string(APPEND constants "inline constexpr uint16_t display_program_${constant_name} = ${value};\n")
endforeach()
if(NOT DEFINED program_size)
  message(FATAL_ERROR "embed_display_program: ${SOURCE} declares no PROGRAM_SIZE")
endif()

file(READ "${BINARY}" image_hex HEX)
string(LENGTH "${image_hex}" hex_length)
math(EXPR image_size "${hex_length} / 2")
if(NOT image_size EQUAL program_size)
  message(FATAL_ERROR
    "embed_display_program: ${BINARY} is ${image_size} bytes, the layout says ${program_size}")
endif()

set(bytes_per_line 12)
set(image_lines "")
set(line "")
set(count 0)
math(EXPR last_pair "${hex_length} - 2")
foreach(position RANGE 0 ${last_pair} 2)
  string(SUBSTRING "${image_hex}" ${position} 2 byte)
  string(APPEND line " 0x${byte},")
  math(EXPR count "${count} + 1")
  math(EXPR column "${count} % ${bytes_per_line}")
  if(column EQUAL 0 OR count EQUAL image_size)
    string(APPEND image_lines "   ${line}\n")
    set(line "")
  endif()
endforeach()

file(WRITE "${HEADER}"
  "// Generated from display_program.asm by embed_display_program.cmake; do not edit.\n"
  "#pragma once\n"
  "#include <stdint.h>\n"
  "\n"
  "inline constexpr uint8_t display_program_image[${image_size}] = {\n"
  "${image_lines}"
  "};\n"
  "\n"
  "${constants}")
