#!/usr/bin/env bash
# Checks a built Debian package as a user would meet it, without installing
# it on this machine: lintian reports no errors, and the files unpacked
# into a scratch root work - pcaview draws a sample headlessly and saves a
# PNG, its man page is there, pkg-config finds bgi, and a CMake project finds
# the rir package. Usage: tests/package/check.sh pcaview_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

echo "lintian $deb"
lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" | tee "$root/lintian.txt"

dpkg -x "$deb" "$root/fs"
usr=$root/fs/usr
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

fail() { echo "package check: $*" >&2; exit 1; }

[ -f "$usr/share/man/man1/pcaview.1.gz" ] || fail "no man page pcaview.1.gz"
[ -f "$usr/share/doc/pcaview/copyright" ] || fail "no copyright file"
sample=$usr/share/doc/pcaview/samples/wine.eig
[ -f "$sample" ] || fail "no sample wine.eig"

"$usr/bin/pcaview" -g0 "$sample" </dev/null || fail "pcaview -g0 on the sample failed"
cp "$sample" "$root/wine.eig"
printf s | RIR20DRV=memory "$usr/bin/pcaview" -g3 "$root/wine.eig" || fail "pcaview could not draw the sample"
[ "$(head -c 8 "$root/wine.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "pcaview wrote no PNG for the sample"

libs=$(PKG_CONFIG_PATH=$usr/lib/$multiarch/pkgconfig pkg-config --define-prefix --libs bgi) ||
  fail "pkg-config does not find bgi"
case "$libs" in *-lbgi*) ;; *) fail "pkg-config --libs bgi gave '$libs'" ;; esac

mkdir "$root/user"
cat >"$root/user/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(user LANGUAGES C CXX)
find_package(rir REQUIRED)
message(STATUS "found rir ${rir_VERSION}")
CMAKE
cmake -S "$root/user" -B "$root/user/build" -DCMAKE_PREFIX_PATH="$usr" >"$root/cmake.txt" 2>&1 ||
  { cat "$root/cmake.txt" >&2; fail "find_package(rir) failed"; }

echo "package check: $(basename "$deb") passed"
