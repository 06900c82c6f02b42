# Writes a C++ source that holds text files, joined in the given order with a line break after
# each, as one NUL-terminated character array.
# cmake -DIN=file1|file2|... -DOUT=source.cpp -DNAME=symbol -P EmbedText.cmake
string(REPLACE "|" ";" files "${IN}")
set(bytes "")
foreach(f IN LISTS files)
  file(READ "${f}" content HEX)
  string(APPEND bytes "${content}0a")
endforeach()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
string(REGEX REPLACE "(('[^']*',){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUT}.tmp" "// Generated from ${IN}; do not edit.\nextern const char ${NAME}[];\nconst char ${NAME}[] = {\n    ${bytes}'\\0'};\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
