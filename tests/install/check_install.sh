#!/bin/sh
# Installs camar from BUILD_DIR into a scratch prefix and checks what a user gets there: every
# file in its place, the installed program answering from another folder (its libraries
# prepared afresh), and the desktop entry, the AppStream metadata and the manual page passing
# their own validators.
# Usage: check_install.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() {
    echo "check_install: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/camar share/icons/hicolor/scalable/apps/camar.svg share/icons/hicolor/256x256/apps/camar.png \
            share/man/man1/camar.1 share/camar/image2.jpg; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
desktop=$(ls "$prefix"/share/applications/*.desktop) || fail "no desktop entry"
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml) || fail "no AppStream metadata"
file "$prefix/share/icons/hicolor/256x256/apps/camar.png" | grep -q 'PNG image data, 256 x 256' ||
    fail "the PNG icon is not 256 x 256"

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
[ "$("$prefix/bin/camar" --version)" = "camar $version" ] || fail "camar --version does not say camar $version"
env -u OPENCV_IO_MAX_IMAGE_PIXELS "$prefix/bin/camar" process --input demo --frames 5 2>"$scratch/process.txt" ||
    fail "camar process failed: $(cat "$scratch/process.txt")"
grep -q '^camar process: 5 ticks, ' "$scratch/process.txt" || fail "camar process did not run 5 ticks: $(cat "$scratch/process.txt")"

# The validator says nothing on a clean entry; some of its errors do not yet change its status.
desktop-file-validate "$desktop" >"$scratch/desktop.txt" 2>&1 || true
[ ! -s "$scratch/desktop.txt" ] || fail "desktop-file-validate: $(cat "$scratch/desktop.txt")"
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.txt" ||
    fail "appstreamcli refused $metainfo: $(cat "$scratch/appstream.txt")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/camar.1" >"$scratch/man.txt" \
    2>"$scratch/man-warnings.txt" || fail "man cannot render camar.1"
[ ! -s "$scratch/man-warnings.txt" ] || fail "man warns on camar.1: $(cat "$scratch/man-warnings.txt")"
grep -q 'EXIT STATUS' "$scratch/man.txt" || fail "the manual page has no exit statuses"
echo "check_install: camar $version installs and runs from $prefix"
