#!/bin/bash
# mutablestate.sh finds the mutable state of a small tree, and only that; against a list it
# fails on what the list does not hold.
set -euo pipefail
scan=$(dirname "$0")/mutablestate.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir "$tree/part"

cat >"$tree/part/state.h" <<'CODE'
#pragma once
extern ItemRecord BUFFER;
extern bool FIRST, SECOND,
    THIRD;
extern const QString caption;
extern constexpr int width;
inline std::function<void()> hook;
inline const QString fileName = QStringLiteral("a");
class QFile;
struct Options {
    QString source;
    static int made;
    static constexpr int most = 3;
    static Options defaults();
};
QString targetName(const QString& source);
const CsvColumns& columns();
void run();
CODE

cat >"$tree/part/state.cpp" <<'CODE'
#include "state.h"
ItemRecord BUFFER;
ItemFile FILEOFBUFFER(BUFFER);
std::map<int, QString> names;
QString list[3] = {"a", "b", "c"};
int Options::made = 0;
namespace {
const QString shown = QStringLiteral("x");
constexpr int count = 2;
const char* const kinds[] = {"a"};
QHash<QString, int> cache;
} // namespace
// QString commented;
const char* text = R"(
QString insideText;
)";
/*
QString insideComment;
*/
void run() {
    static QString last;
    static const QRegularExpression word("w");
    QString local;
}
CODE

expected='part/state.cpp: BUFFER
part/state.cpp: FILEOFBUFFER
part/state.cpp: names
part/state.cpp: list
part/state.cpp: Options::made
part/state.cpp: cache
part/state.cpp: last
part/state.h: BUFFER
part/state.h: FIRST
part/state.h: SECOND
part/state.h: THIRD
part/state.h: hook
part/state.h: made'
found=$(bash "$scan" "$tree")
if [ "$found" != "$expected" ]; then
    echo "found:"; echo "$found"; echo "expected:"; echo "$expected"
    exit 1
fi

printf '# listed\n%s\n' "$expected" >"$tree/all.allowed"
bash "$scan" "$tree" "$tree/all.allowed"
grep -v cache "$tree/all.allowed" >"$tree/fewer.allowed"
if out=$(bash "$scan" "$tree" "$tree/fewer.allowed"); then
    echo "passed without cache on its list"; exit 1
fi
[[ "$out" == *"part/state.cpp: cache"* ]] || { echo "did not name cache: $out"; exit 1; }
printf '%s\npart/state.cpp: gone\n' "$expected" >"$tree/more.allowed"
if out=$(bash "$scan" "$tree" "$tree/more.allowed"); then
    echo "passed with a name on its list that is gone"; exit 1
fi
[[ "$out" == *"part/state.cpp: gone"* ]] || { echo "did not name gone: $out"; exit 1; }
