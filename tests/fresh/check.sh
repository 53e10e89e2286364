#!/usr/bin/env bash
# The README's set-up on a machine that has nothing: a minimal Debian 12
# root with only git and make, a clone of this repository's committed HEAD,
# and `make demo` in it, as root in a chroot. Then the pictures it drew are
# decoded and sized, and the programs it built are run on a sample. A
# package list that lacks something the build needs fails here, where a
# developer's well-stocked machine would hide it.
#
# The base root is made once by mmdebstrap from this machine's own apt
# sources and kept as a tarball in the cache, named after what decides its
# content (the packages, the sources and the date of the archive's index
# that apt last saw); the .deb files and package lists that apt downloads
# in the root are kept there too, so that a warm run downloads nothing
# again. An archive that cannot be reached fails the check: it is not
# skipped.
#
# Needs root (chroot, mounts). Usage: tests/fresh/check.sh [repository]
# (default: the repository holding this script). PCAVIEW_FRESH_CACHE names
# the cache (default /var/cache/pcaview-fresh).
set -euo pipefail

fail() {
  echo "fresh check: $* (after ${SECONDS}s)" >&2
  exit 1
}
note() { echo "fresh check: $* (${SECONDS}s)"; }

[ "$(id -u)" -eq 0 ] || fail "needs root (chroot and mounts)"
command -v mmdebstrap >/dev/null || fail "mmdebstrap is not installed (make deps installs it)"
repo=$(git -C "${1:-$(dirname "$0")}" rev-parse --show-toplevel)
cache=${PCAVIEW_FRESH_CACHE:-/var/cache/pcaview-fresh}
base_packages=git,make
suite=bookworm
mkdir -p "$cache/archives/partial" "$cache/lists/partial"

# One run at a time uses the cache and the archive directories.
exec 9>"$cache/lock"
flock 9

# This machine's apt sources, deb822 files and one-line lists alike.
sources=()
for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list /etc/apt/sources.list; do
  [ -s "$f" ] && sources+=("$f")
done
[ ${#sources[@]} -gt 0 ] || fail "this machine has no apt sources to build the root from"
# The suite's own index changes with each point release; its updates and
# security fixes are taken by apt-get in the root, so they need no new base.
archive_date=$(sed -n 's/^Date: //p' /var/lib/apt/lists/*_dists_${suite}_InRelease 2>/dev/null || true)
key=$( { echo "$suite $base_packages"; cat "${sources[@]}"; echo "${archive_date:-$(date -u +%F)}"; } |
  sha256sum | cut -c1-16)
base=$cache/base-$suite-$key.tar

if [ ! -f "$base" ]; then
  note "making the base root $base"
  rm -f "$cache"/base-*.tar
  if ! mmdebstrap --mode=root --format=tar --variant=minbase --include="$base_packages" \
    --skip=download/empty \
    --setup-hook="mkdir -p \"\$1/var/cache/apt/archives\"" \
    --setup-hook="sync-in '$cache/archives' /var/cache/apt/archives" \
    --customize-hook="sync-out /var/cache/apt/archives '$cache/archives'" \
    --customize-hook="rm -f \"\$1\"/var/cache/apt/archives/*.deb" \
    "$suite" "$base.part" "${sources[@]}" >"$cache/mmdebstrap.log" 2>&1; then
    tail -n 20 "$cache/mmdebstrap.log" >&2
    rm -f "$base.part"
    fail "mmdebstrap could not make the base root (is the package archive reachable?); log: $cache/mmdebstrap.log"
  fi
  mv "$base.part" "$base"
fi

work=$(mktemp -d /var/tmp/pcaview-fresh.XXXXXX)
root=$work/root
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
  done
  # Nothing is removed while anything is still mounted below the root:
  # that would reach into this machine's /dev or the cache.
  if findmnt -rn -o TARGET | grep -q "^$root"; then
    echo "fresh check: $root is still mounted; left in place" >&2
  else
    rm -rf --one-file-system "$work"
  fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
# Each mount is private, so that what is mounted below it (the root's
# /dev/pts on its /dev) never shows on this machine.
on() {
  mkdir -p "$root$2"
  mount "${@:3}" "$1" "$root$2"
  mounted+=("$root${2%/}")
  mount --make-private "$root$2"
}

# The root lives in memory: unpacked quickly, and gone in one unmount.
on tmpfs / -t tmpfs -o size=8g,mode=755
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
on proc /proc -t proc
on sysfs /sys -t sysfs
on /dev /dev --bind
on /dev/pts /dev/pts --bind
on "$cache/archives" /var/cache/apt/archives --bind
on "$cache/lists" /var/lib/apt/lists --bind

# The committed state only: a bundle of HEAD, cloned inside the root by
# the root's own git.
git -C "$repo" bundle create "$root/root/pcaview.bundle" HEAD 2>/dev/null
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root CI=true LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/sh -c "cd /root && $1" </dev/null
}
in_root "git -c advice.detachedHead=false clone -q pcaview.bundle pcaview" || fail "git clone in the fresh root failed"

note "make demo in a fresh $suite root ($work)"
log=$work/demo.log
if ! in_root "cd pcaview && nice make demo" >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  fail "make demo failed on a fresh machine"
fi
tail -n 8 "$log"
note "make demo done"

# Every sample's two pictures: PNG, 640 x 480 (the default mode), and
# decoded whole with more than one colour in them.
demo=$root/root/pcaview/build/demo
pictures=0
for table in "$root"/root/pcaview/samples/*.csv; do
  for picture in "$(basename "$table" .csv)"{,-2}.png; do
    file=$demo/$picture
    [ -f "$file" ] || fail "make demo wrote no $picture"
    [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
      fail "$picture is not a PNG"
    shape=$(identify -format '%w %h %k' "$file" 2>&1) || fail "$picture does not decode: $shape"
    read -r width height colours <<<"$shape"
    [ "$width $height" = "640 480" ] || fail "$picture is $width x $height, not 640 x 480"
    [ "$colours" -gt 1 ] || fail "$picture is blank"
    pictures=$((pictures + 1))
  done
done
[ "$pictures" -gt 0 ] || fail "no sample tables to draw"

# The built programs as a user runs them: a table to an .eig, the .eig
# read and checked, and drawn and saved without a window.
in_root "cd pcaview && build/app/pcaeig/pcaeig --quiet -o /tmp/wine.eig samples/wine.csv" ||
  fail "pcaeig could not analyse samples/wine.csv"
in_root "cd pcaview && build/app/pcaeig/pcaeig --quiet -o /tmp/survey.eig tests/data/foreign/survey.sav" ||
  fail "pcaeig could not read the SPSS file tests/data/foreign/survey.sav"
in_root "cd /tmp && /root/pcaview/build/app/pcaview/pcaview -g0 wine.eig" || fail "pcaview -g0 cannot read what pcaeig wrote"
in_root "cd /tmp && printf s | RIR20DRV=memory /root/pcaview/build/app/pcaview/pcaview -g4 wine.eig" ||
  fail "pcaview could not draw and save wine.eig headlessly"
[ "$(identify -format '%w %h' "$root/tmp/wine.png" 2>&1)" = "800 600" ] ||
  fail "the headless picture /tmp/wine.png is not an 800 x 600 PNG"

note "passed ($pictures pictures from make demo, pcaeig and pcaview run in the fresh root)"
