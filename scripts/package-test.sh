#!/usr/bin/env bash
# Builds the Debian package with cpack and checks it: its contents, the
# desktop entry and the AppStream metainfo, and an install into a clean root
# from which `kelvo-davod-cli --version` runs.
#
#   scripts/package-test.sh               # install with apt into a minimal Debian 12
#                                         # made by debootstrap: the dependencies are
#                                         # resolved from the archive (about a minute
#                                         # and a half, needs the machine's own apt mirror)
#   scripts/package-test.sh --empty-root  # install with dpkg --root into an empty
#                                         # root, offline (about 20 s)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
cmake --preset default >/dev/null
targets=(kelvo-davod-cli kd_man_pages)
# The window is packaged when this build has it. The target list is read
# whole before it is searched, so that no early reader cuts the build tool off.
build_targets=$(cmake --build --preset default --target help)
if grep -q '^kelvo-davod:' <<<"$build_targets"; then
    targets+=(kelvo-davod)
fi
cmake --build --preset default --target "${targets[@]}"
rm -rf build/default/packages
(cd build/default && cpack -G DEB >/dev/null)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/default/CMakeCache.txt)
arch=$(dpkg --print-architecture)
deb=build/default/packages/kelvo-davod_${version}_${arch}.deb
[ -f "$deb" ] || { echo "no package $deb"; ls build/default/packages; exit 1; }
echo "== $deb"
dpkg-deb -I "$deb" | sed -n 's/^ \(Package\|Version\|Architecture\|Depends\):/  \1:/p'

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kd-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

echo "== contents"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$scratch/contents"
expected=(
    /usr/bin/kelvo-davod-cli
    /usr/share/applications/org.kelvodavod.KelvoDavod.desktop
    /usr/share/icons/hicolor/scalable/apps/org.kelvodavod.KelvoDavod.svg
    /usr/share/metainfo/org.kelvodavod.KelvoDavod.metainfo.xml
    /usr/lib/udev/rules.d/60-kelvo-davod.rules
    /usr/share/man/man1/kelvo-davod-cli.1.gz
)
[[ " ${targets[*]} " == *" kelvo-davod "* ]] && expected+=(/usr/bin/kelvo-davod)
for path in "${expected[@]}"; do
    grep -qx "$path" "$scratch/contents" || { echo "missing: $path"; exit 1; }
    echo "  $path"
done
if ! grep -qx /usr/bin/kelvo-davod "$scratch/contents"; then
    echo "  (no /usr/bin/kelvo-davod: the window is not part of this build)"
fi

echo "== desktop entry and metainfo"
dpkg-deb -x "$deb" "$scratch/files"
desktop-file-validate "$scratch/files/usr/share/applications/org.kelvodavod.KelvoDavod.desktop"
appstreamcli validate --no-net "$scratch/files/usr/share/metainfo/org.kelvodavod.KelvoDavod.metainfo.xml"
zcat "$scratch/files/usr/share/man/man1/kelvo-davod-cli.1.gz" | man -l - >/dev/null

echo "== install into a clean root"
root="$scratch/root"
if [ "$mode" != "--empty-root" ]; then
    # The machine's own mirror, so that the check works behind any of them.
    mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    [ -n "$mirror" ] ||
        mirror=$(awk '$1 == "deb" && $2 ~ /^https?:/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
    [ -n "$mirror" ] || { echo "no apt mirror found in /etc/apt/sources.list or sources.list.d"; exit 1; }
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$scratch/debootstrap.log"
    cp /etc/apt/sources.list "$root/etc/apt/sources.list" 2>/dev/null || true
    cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
    cp "$deb" "$root/tmp/"
    chroot "$root" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
        >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; exit 1; }
    chroot "$root" kelvo-davod-cli --version
else
    # An empty root: dpkg's own database and nothing else. The dependencies
    # are the host's, so they are only listed, not installed.
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
    dpkg --root="$root" --force-depends --force-not-root -i "$deb" 2>&1 |
        grep -v '^dpkg: warning: \|^ \|^dpkg: .*dependency problems' || true
    dpkg --root="$root" -L kelvo-davod >/dev/null
    "$root/usr/bin/kelvo-davod-cli" --version
fi
echo "package ok"
