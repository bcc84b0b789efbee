#!/bin/bash
# A caller that ignores a result does not build under the program's warnings; one that reads
# it does. Arguments: the compiler, then its flags.
set -uo pipefail
source=$(dirname "$0")/ignoredresult.cpp
compiler=$1
shift
if ! "$compiler" "$@" -DRESULT_READ -fsyntax-only "$source"; then
    echo "a caller that reads the result does not build"
    exit 1
fi
if told=$("$compiler" "$@" -fsyntax-only "$source" 2>&1); then
    echo "a caller that ignores the result builds"
    exit 1
fi
if ! grep -q "unused-result" <<<"$told"; then
    echo "the ignored result is refused for another reason:"
    echo "$told"
    exit 1
fi
