# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -P embed.cmake
# Writes a C++ source that holds the bytes of INPUT as zemrod::<SYMBOL> (a std::string_view).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
# A line break after every 16 bytes keeps the generated lines short.
string(REPEAT "[0-9a-f]" 32 line)
string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
math(EXPR size "${length} / 2")
file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT}; do not edit.\n"
    "#include <string_view>\n\n"
    "namespace zemrod {\n\n"
    "extern const std::string_view ${SYMBOL};\n\n"
    "namespace {\n"
    "const char kBytes[${size} + 1] = {\n${bytes}'\\0'};\n"
    "} // namespace\n\n"
    "const std::string_view ${SYMBOL}(kBytes, ${size});\n\n"
    "} // namespace zemrod\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
