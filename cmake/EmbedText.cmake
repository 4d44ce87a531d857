# Writes OUTPUT, a C++ source whose function NAME() returns the bytes of INPUT as a
# std::string_view, so a data file the game ships is also its built-in copy.
#   cmake -DINPUT=data/players.toml -DOUTPUT=gen/X.cpp -DNAME=BuiltInPlayersText -DHEADER=players/X.h -P EmbedText.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Bytes as 0x.. literals, 24 to a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n    " bytes "${bytes}")
get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new"
  "// Made by cmake/EmbedText.cmake from ${source_name}; edit that file, not this one.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace rp {\n"
  "namespace {\n"
  "const unsigned char kBytes[${size} + 1] = {\n    ${bytes}0x00};\n"
  "}  // namespace\n\n"
  "std::string_view ${NAME}() { return {reinterpret_cast<const char*>(kBytes), ${size}}; }\n\n"
  "}  // namespace rp\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
