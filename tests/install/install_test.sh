#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks every file and the desktop entry,
# then uninstalls and checks that nothing of the program is left.
# Arguments: build folder, 1 when the companion tool is built.
set -euo pipefail
build=$1
with_tool=$2
prefix=$(mktemp -d)
manifest=$build/install_manifest.txt
# The user's own install keeps its manifest, so that its uninstall still works.
saved=$(mktemp)
had_manifest=0
[ -f "$manifest" ] && { cp "$manifest" "$saved"; had_manifest=1; }
restore() {
    if [ "$had_manifest" = 1 ]; then cp "$saved" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$prefix" "$saved"
}
trap restore EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

expect=(bin/trovella-manager
        share/applications/trovella-manager.desktop
        share/mime/packages/trovella-manager.xml
        share/metainfo/trovella-manager.metainfo.xml
        share/icons/hicolor/scalable/apps/trovella-manager.svg
        share/trovella-manager/trovella.qhc
        share/trovella-manager/trovella.qch)
[ "$with_tool" = 1 ] && expect+=(bin/trovella-tool)
for f in "${expect[@]}"; do
    [ -s "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/trovella-manager" ] || fail "the program is not executable"
[ -n "$(find "$prefix/lib"* -path '*/trovella-manager/libtrovella-magick.so' -size +0)" ] ||
    fail "the photo decoder module is not installed"
for size in 16 22 24 32 48 64 128 256 512; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/trovella-manager.png
    [ -s "$png" ] || fail "no icon of $size pixels"
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "icon $png has the wrong size"
done

desktop-file-validate "$prefix/share/applications/trovella-manager.desktop" ||
    fail "the desktop file does not validate"
grep -q '^application/x-trovella-items:\*\.trv$' "$prefix/share/mime/globs" ||
    fail "item files are not known by their extension"
grep -q 'application/x-trovella-items=trovella-manager.desktop' \
    "$prefix/share/applications/mimeinfo.cache" || fail "item files do not open in the program"
grep -q '^application/x-trovella-tps-items:\*\.tps$' "$prefix/share/mime/globs" ||
    fail "older item files are not known by their extension"
grep -q 'application/x-trovella-tps-items=trovella-manager.desktop' \
    "$prefix/share/applications/mimeinfo.cache" || fail "older item files do not open in the program"

cmake -DMANIFEST="$manifest" -P "$(dirname "$0")/../../cmake/uninstall.cmake" >/dev/null
left=$(find "$prefix" -name '*trovella*'; grep -rl trovella "$prefix" || true)
[ -z "$left" ] || fail "left after uninstall: $left"
echo "installed, validated and uninstalled"
