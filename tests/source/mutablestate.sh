#!/bin/bash
# Lists the mutable state at namespace scope, and the static variables of functions and
# classes, in the C++ files under FOLDER, one "file: name" a line. State is passed to what
# needs it, not kept where anything can change it. Given ALLOWED, a list of such lines (with
# # comments), fails naming each one found that the list does not hold, and each one listed
# that is no longer found.
#
# The code is formatted: what stands at the start of a line is at namespace scope.
set -euo pipefail
folder=$1
allowed=${2:-}

# What follows the type in a variable's declaration, once template arguments are gone.
declarator='[A-Za-z_][A-Za-z0-9_:]*[ *&]+([A-Za-z_][A-Za-z0-9_:]*)[ ]*(\[[^]]*\])?[ ]*([=;{,]|\([A-Za-z_0-9]+(, *[A-Za-z_0-9]+)*\);$)'

list() {
    cd "$folder"
    find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | LC_ALL=C sort | while read -r file; do
        awk -v file="$file" -v declarator="^$declarator" '
            # Raw strings and block comments are text, not declarations.
            /R"[a-z]*\(/ && !/\)[a-z]*"/ { inRaw = 1; next }
            inRaw { if (/\)[a-z]*"/) inRaw = 0; next }
            /^[ ]*\/\*/ && !/\*\// { inComment = 1; next }
            inComment { if (/\*\//) inComment = 0; next }
            {
                line = $0
                if (line ~ /^[ ]+static /)
                    sub(/^[ ]+/, "", line)
                else if (line ~ /^[ ]/)
                    next
                sub(/[ ]*\/\/.*$/, "", line)
                while (line ~ /^(extern|static|inline|thread_local|constinit|mutable) /)
                    sub(/^[a-z_]+ /, "", line)
                if (line ~ /^(const|constexpr|consteval|"C"|using|typedef|template|class|struct|enum|union|namespace|friend|return|static_assert|Q_[A-Z_]+\()([ ({<]|$)/)
                    next
                while (line ~ /<[^<>]*>/)
                    gsub(/<[^<>]*>/, "", line)
                if (line ~ / const[ *&]/)
                    next
                if (!match(line, declarator))
                    next
                # The names the statement declares, to its end.
                names = line
                while (names !~ /;/ && (getline more) > 0)
                    names = names " " more
                sub(/;.*/, "", names)
                while (names ~ /[[({][^][(){}]*[])}]/)
                    gsub(/[[({][^][(){}]*[])}]/, "", names)
                gsub(/=[^,]*/, "", names)
                count = split(names, declared, ",")
                for (i = 1; i <= count; ++i) {
                    name = declared[i]
                    sub(/[ ]+$/, "", name)
                    sub(/.*[ *&]/, "", name)
                    print file ": " name
                }
            }' "$file"
    done
}

if [ -z "$allowed" ]; then
    list
    exit 0
fi
found=$(list)
listed=$(grep -v '^#' "$allowed" | grep . || true)
new=$(grep -vxF -f <(echo "$listed") <<<"$found" || true)
if [ -n "$new" ]; then
    echo "Mutable state that is not passed to what needs it (hold it in an object that is):"
    echo "$new"
    exit 1
fi
# The list only shrinks: what has gone comes off it.
gone=$(grep -vxF -f <(echo "$found") <<<"$listed" || true)
if [ -n "$gone" ]; then
    echo "Listed but no longer there (take these lines off $(basename "$allowed")):"
    echo "$gone"
    exit 1
fi
