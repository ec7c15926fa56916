# Writes OUTPUT, a C++ source holding the bytes of INPUT as the engine's
# embedded opening book.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}
  "// Generated from data/book.zbk by cmake/EmbedBook.cmake; do not edit.\n"
  "#include <cstddef>\n#include <cstdint>\n\n"
  "namespace zandrik::book {\n"
  "extern const std::uint8_t kEmbeddedBook[];\n"
  "extern const std::size_t kEmbeddedBookSize;\n"
  "const std::uint8_t kEmbeddedBook[] = {\n${bytes}0};\n"
  "const std::size_t kEmbeddedBookSize = ${size};\n"
  "}  // namespace zandrik::book\n")
