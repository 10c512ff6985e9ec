#!/bin/sh
# Builds the Debian package from BUILD_DIR into a scratch folder and checks it: its file name,
# its control fields, dependencies found from the program's libraries, the files it installs
# under /usr, and the packaged program answering.
# Usage: check_package.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "check_package: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.txt" 2>&1 ||
    fail "cpack failed: $(cat "$scratch/cpack.txt")"
deb=$scratch/camar_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$scratch")"

[ "$(dpkg-deb -f "$deb" Package)" = camar ] || fail "the package is not named camar"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6widgets6 libopencv-core406 libopencv-videoio406 libc6 qt6-qpa-plugins fonts-nanum; do
    echo "$depends" | grep -q "$dependency" || fail "Depends lacks $dependency: $depends"
done

dpkg-deb -c "$deb" | awk '{print $NF}' >"$scratch/contents.txt"
for file in ./usr/bin/camar ./usr/share/man/man1/camar.1 ./usr/share/icons/hicolor/scalable/apps/camar.svg \
            ./usr/share/icons/hicolor/256x256/apps/camar.png ./usr/share/camar/image2.jpg; do
    grep -qx "$file" "$scratch/contents.txt" || fail "the package lacks $file"
done
grep -q '^\./usr/share/applications/.*\.desktop$' "$scratch/contents.txt" || fail "the package lacks the desktop entry"
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' "$scratch/contents.txt" || fail "the package lacks its metadata"

dpkg-deb -x "$deb" "$scratch/root"
[ "$("$scratch/root/usr/bin/camar" --version)" = "camar $version" ] || fail "the packaged camar does not answer"
echo "check_package: $(basename "$deb") depends on $depends"
