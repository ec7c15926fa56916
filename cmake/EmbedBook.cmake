# Writes OUTPUT, a C++ source holding the bytes of INPUT as the engine's
# embedded opening book; with NAMESPACE and SYMBOL, any other file built into
# the engine the same way (the bytes in SYMBOL, their count in SYMBOL##Size).
if(NOT DEFINED NAMESPACE)
  set(NAMESPACE zandrik::book)
endif()
if(NOT DEFINED SYMBOL)
  set(SYMBOL kEmbeddedBook)
endif()
get_filename_component(name ${INPUT} NAME)
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}
  "// Generated from data/${name} by cmake/EmbedBook.cmake; do not edit.\n"
  "#include <cstddef>\n#include <cstdint>\n\n"
  "namespace ${NAMESPACE} {\n"
  "extern const std::uint8_t ${SYMBOL}[];\n"
  "extern const std::size_t ${SYMBOL}Size;\n"
  "const std::uint8_t ${SYMBOL}[] = {\n${bytes}0};\n"
  "const std::size_t ${SYMBOL}Size = ${size};\n"
  "}  // namespace ${NAMESPACE}\n")
