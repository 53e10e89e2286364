#!/usr/bin/env bash
# Checks a built Debian package as a user would meet it, without installing
# it on this machine: lintian reports no errors, and the files unpacked into
# a scratch root work - pcaview draws a sample headlessly and saves a PNG,
# pcaeig analyses a sample table, the man pages are there, the package
# depends on and recommends what building against its libraries needs, and
# a program using them builds with pkg-config and with find_package(rir)
# and runs.
# Usage: tests/package/check.sh pcaview_<version>_<arch>.deb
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
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }

[ -f "$usr/share/man/man1/pcaview.1.gz" ] || fail "no man page pcaview.1.gz"
[ -f "$usr/share/doc/pcaview/copyright" ] || fail "no copyright file"
sample=$usr/share/doc/pcaview/samples/wine.eig
[ -f "$sample" ] || fail "no sample wine.eig"

"$usr/bin/pcaview" -g0 "$sample" </dev/null || fail "pcaview -g0 on the sample failed"
cp "$sample" "$root/wine.eig"
printf s | RIR20DRV=memory "$usr/bin/pcaview" -g3 "$root/wine.eig" || fail "pcaview could not draw the sample"
is_png "$root/wine.png" || fail "pcaview wrote no PNG for the sample"

"$usr/bin/pcaeig" -o "$root/wine-again.eig" "$usr/share/doc/pcaview/samples/wine.csv" ||
  fail "pcaeig could not analyse the sample table"
"$usr/bin/pcaview" -g0 "$root/wine-again.eig" </dev/null || fail "pcaview cannot read what pcaeig wrote"
[ -f "$usr/share/man/man1/pcaeig.1.gz" ] || fail "no man page pcaeig.1.gz"

# What building against the static libraries needs: their run-time
# libraries come with zlib1g and the rest, the link with the -dev packages.
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
for p in libpng16-16 zlib1g libreadstat1; do
  case ", $depends" in *", $p "* | *", $p,"* | *", $p") ;; *) fail "Depends lacks $p: $depends" ;; esac
done
for p in libpng-dev zlib1g-dev pkg-config; do
  case ", $recommends," in *", $p,"*) ;; *) fail "Recommends lacks $p: $recommends" ;; esac
done

# A user's program calling every entry point that needs another library,
# built both documented ways and run headlessly: each run must leave its
# PNG and SVG pictures.
linkcheck=$(dirname "$(realpath "$0")")/linkcheck
export PKG_CONFIG_PATH=$usr/lib/$multiarch/pkgconfig
run_linkcheck() {
  local prog=$1 how=$2
  RIR20DRV=memory "$prog" "$usr/share/rir/fonts" "$root/$how.png" "$root/$how.svg" </dev/null ||
    fail "the program built with $how failed"
  is_png "$root/$how.png" || fail "the program built with $how wrote no PNG"
  grep -q '<svg' "$root/$how.svg" || fail "the program built with $how wrote no SVG"
}

# The README's line: gcc prog.c -o prog $(pkg-config --cflags --libs bgi)
# shellcheck disable=SC2046 # the flags are words to split, as the README has it
gcc "$linkcheck/linkcheck.c" -o "$root/linkcheck-pc" $(pkg-config --define-prefix --cflags --libs bgi) \
  >"$root/gcc.txt" 2>&1 || { cat "$root/gcc.txt" >&2; fail "the pkg-config link line does not link"; }
run_linkcheck "$root/linkcheck-pc" pkg-config

# Every member of the archives, not only those the program reaches, must
# find its libraries on the same line.
libdir=$usr/lib/$multiarch
echo 'int main(void) { return 0; }' >"$root/empty.c"
# shellcheck disable=SC2046
gcc "$root/empty.c" -o "$root/whole" -Wl,--whole-archive "$libdir/libbgi.a" "$libdir/librir.a" \
  "$libdir/libsundry.a" -Wl,--no-whole-archive $(pkg-config --define-prefix --libs bgi) \
  >"$root/whole.txt" 2>&1 || { cat "$root/whole.txt" >&2; fail "the archives need a library pkg-config does not name"; }

cmake -S "$linkcheck" -B "$root/user" -DCMAKE_PREFIX_PATH="$usr" >"$root/cmake.txt" 2>&1 ||
  { cat "$root/cmake.txt" >&2; fail "find_package(rir) failed"; }
cmake --build "$root/user" >"$root/cmake-build.txt" 2>&1 ||
  { cat "$root/cmake-build.txt" >&2; fail "the program does not link against rir::bgi"; }
run_linkcheck "$root/user/linkcheck" find_package

echo "package check: $(basename "$deb") passed"
