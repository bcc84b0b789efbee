#!/usr/bin/env bash
# Each case is one line in one file of a source folder: whether the check refuses it.
# Arguments: the check's script, the program's source folder.
set -euo pipefail
check=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

cases=(
    "refused|storage/numbers.cpp|Query q(file.handle(), sql);"
    "refused|reports/frame.cpp|file.send(QStringLiteral(\"QUICKSCAN=on\"));"
    "refused|storage/numbers.cpp|#include <sqlite3.h>"
    "refused|storage/numbers.cpp|#include \"platform/sqlitequery.h\""
    "refused|storage/numbers.cpp|auto sql = QStringLiteral(\"SELECT count(*) FROM item \");"
    "refused|storage/numbers.cpp|                   \"WHERE trim(title) <> '' \""
    "refused|storage/numbers.cpp|run(file, QStringLiteral(\"BEGIN IMMEDIATE\"));"
    "refused|tool/main.cpp|run(\"DELETE FROM documents\");"
    "refused|storage/CMakeLists.txt|target_link_libraries(s PRIVATE SQLite::SQLite3)"
    "accepted|mainwin/build.cpp|{Feq::DELETE, \"Delete Item\", \"DELETE\", \"edit-delete\"},"
    "accepted|storage/record.h|std::uint8_t DELETED = 0;"
    "accepted|storage/record.cpp|return QStringLiteral(\"Select the items to print.\");"
    "accepted|platform/store/table.cpp|Query q(DriverConnection::of(file), QStringLiteral(\"SELECT 1\"));"
)

for row in "${cases[@]}"; do
    IFS='|' read -r expected file line <<<"$row"
    folder=$work/src
    rm -rf "$folder"
    mkdir -p "$folder/$(dirname "$file")"
    printf '%s\n' "$line" >"$folder/$file"
    if output=$(cmake -DFOLDER="$folder" -P "$check" 2>&1); then got=accepted; else got=refused; fi
    if [ "$got" != "$expected" ]; then
        echo "FAIL: $file: '$line' was $got, expected $expected: $output" >&2
        failures=$((failures + 1))
    elif [ "$got" = refused ] &&
        ! tr -s ' \n' '  ' <<<"$output" | grep -qF "$file reaches the storage engine"; then
        echo "FAIL: the refusal does not name $file: $output" >&2
        failures=$((failures + 1))
    fi
done

if ! output=$(cmake -DFOLDER="$program" -P "$check" 2>&1); then
    echo "FAIL: the program's own sources are refused: $output" >&2
    failures=$((failures + 1))
fi
exit $((failures > 0))
