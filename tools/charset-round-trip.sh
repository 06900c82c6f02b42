#!/bin/sh
# svgtool save into ISO-8859-2 and back into UTF-8: a z with dot above (in the set) and a euro
# sign (not in it, so escaped) come back as they were. Usage: charset-round-trip.sh SVGTOOL OUT
set -e
tool=$1
out=$2
text=$(printf '<text>\305\274\342\202\254</text>')
printf '<svg xmlns="http://www.w3.org/2000/svg">%s</svg>' "$text" > "$out.in"
"$tool" save "$out.in" "$out" --encoding=ISO-8859-2
grep -q 'encoding="ISO-8859-2"' "$out"
grep -q "$(printf '<text>\277&#x20AC;</text>')" "$out"
"$tool" save "$out" "$out.utf8"
grep -qF "$text" "$out.utf8"
