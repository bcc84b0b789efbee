#!/usr/bin/env bash
# Makes the Debian package of the build in a temporary folder, lists it, unpacks it there and
# runs the unpacked programs; nothing is installed on this machine.
# Arguments: build folder.
set -euo pipefail
build=$1
work=$(mktemp -d)
# The packager's install writes the build's install manifest: the user's own install keeps
# its manifest, so that its uninstall still works.
manifest=$build/install_manifest.txt
had_manifest=0
[ -f "$manifest" ] && { cp "$manifest" "$work.manifest"; had_manifest=1; }
restore() {
    if [ "$had_manifest" = 1 ]; then mv "$work.manifest" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$work"
}
trap restore EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "the package was not made"; }
debs=("$work"/*.deb)
[ "${#debs[@]}" = 1 ] && [ -s "${debs[0]}" ] || fail "not one package: ${debs[*]}"
deb=${debs[0]}

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for f in usr/bin/trovella-manager usr/bin/trovella-tool \
         usr/lib/trovella-manager/libtrovella-magick.so \
         usr/share/applications/trovella-manager.desktop \
         usr/share/metainfo/trovella-manager.metainfo.xml \
         usr/share/mime/packages/trovella-manager.xml \
         usr/share/icons/hicolor/scalable/apps/trovella-manager.svg \
         usr/share/icons/hicolor/48x48/apps/trovella-manager.png \
         usr/share/trovella-manager/trovella.qhc usr/share/trovella-manager/trovella.qch; do
    grep -qx "\./$f" <<<"$contents" || fail "$f is not in the package"
done
# The desktop's caches are the system's, rebuilt by its triggers; a package carrying them
# would overwrite those of every other program.
! grep -E 'mime/(globs|mime.cache)|mimeinfo.cache|icon-theme.cache' <<<"$contents" ||
    fail "the package carries the desktop's caches"

depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libqt6help6 libsqlite3-0 libqt6sql6-sqlite qt6-qpa-plugins; do
    grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package: $depends"
done

dpkg-deb -x "$deb" "$work/root"
version=$(sed -n 's/^project(TrovellaManager VERSION \([0-9.]*\).*/\1/p' \
    "$(dirname "$0")/../../CMakeLists.txt")
for program in trovella-manager trovella-tool; do
    said=$(QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/$program" --version)
    [ "$said" = "$program $version" ] || fail "$program --version said: $said"
done
appstreamcli validate --no-net "$work/root/usr/share/metainfo/trovella-manager.metainfo.xml" ||
    fail "the packaged metainfo does not validate"
echo "packaged, listed, unpacked and run"
