#!/usr/bin/env bash
# Builds the Debian package with cpack and checks it: its contents, the
# desktop entry, the metainfo and the man pages, lintian (no error, no
# warning, no missing hardening), and an install into a clean root. There the
# installed window is opened in a virtual X display as an ordinary user, and
# its toolbar must show its icons: the window loads Qt's SVG plugins, which
# nothing it links pulls in, so only a run shows a missing dependency.
#
#   scripts/package-test.sh               # a minimal Debian 12 made by debootstrap, the
#                                         # package installed with apt and the dependencies
#                                         # resolved from the archive (needs root and the
#                                         # machine's apt mirror; about three minutes)
#   scripts/package-test.sh --empty-root  # offline: a root holding only Debian's required
#                                         # packages and what the package depends on, copied
#                                         # from this machine's installed packages; dpkg
#                                         # installs the package there and checks that its
#                                         # dependencies are met (about half a minute)
#
# KD_PACKAGE_BUILD_DIR is the build folder (default build/default, the
# default preset's).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
build=${KD_PACKAGE_BUILD_DIR:-build/default}
cmake --preset default -B "$build" >/dev/null
targets=(kelvo-davod-cli kd_man_pages)
# The window is packaged when this build has it. The target list is read
# whole before it is searched, so that no early reader cuts the build tool off.
build_targets=$(cmake --build "$build" --target help)
if grep -q '^kelvo-davod:' <<<"$build_targets"; then
    targets+=(kelvo-davod)
fi
cmake --build "$build" --target "${targets[@]}"
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB >/dev/null)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$build/packages/kelvo-davod_${version}_${arch}.deb
[ -f "$deb" ] || { echo "no package $deb"; ls "$build/packages"; exit 1; }
echo "== $deb"
dpkg-deb -I "$deb" | sed -n 's/^ \(Package\|Version\|Architecture\|Depends\):/  \1:/p'

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kd-package-XXXXXX")
background=()
cleanup() {
    for pid in "${background[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

window=false
[[ " ${targets[*]} " == *" kelvo-davod "* ]] && window=true

echo "== contents"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$scratch/contents"
expected=(
    /usr/bin/kelvo-davod-cli
    /usr/share/applications/org.kelvodavod.KelvoDavod.desktop
    /usr/share/icons/hicolor/scalable/apps/org.kelvodavod.KelvoDavod.svg
    /usr/share/metainfo/org.kelvodavod.KelvoDavod.metainfo.xml
    /usr/share/mime/packages/org.kelvodavod.KelvoDavod.xml
    /usr/lib/udev/rules.d/60-kelvo-davod.rules
    /usr/share/man/man1/kelvo-davod-cli.1.gz
    /usr/share/doc/kelvo-davod/copyright
    /usr/share/doc/kelvo-davod/changelog.gz
)
$window && expected+=(/usr/bin/kelvo-davod /usr/share/man/man1/kelvo-davod.1.gz)
[ -f packaging/bash-completion/kelvo-davod-cli ] &&
    expected+=(/usr/share/bash-completion/completions/kelvo-davod-cli)
for path in "${expected[@]}"; do
    grep -qx "$path" "$scratch/contents" || { echo "missing: $path"; exit 1; }
    echo "  $path"
done
$window || echo "  (no /usr/bin/kelvo-davod: the window is not part of this build)"

echo "== desktop entry, metainfo and man pages"
dpkg-deb -x "$deb" "$scratch/files"
desktop-file-validate "$scratch/files/usr/share/applications/org.kelvodavod.KelvoDavod.desktop"
appstreamcli validate --no-net "$scratch/files/usr/share/metainfo/org.kelvodavod.KelvoDavod.metainfo.xml"
for page in "$scratch"/files/usr/share/man/man1/*.1.gz; do
    # groff's warnings (an unknown request, a line that cannot be set) fail the check.
    warnings=$(zcat "$page" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$(basename "$page"): $warnings"; exit 1; }
    echo "  $(basename "$page")"
done

echo "== lintian"
# Lintian's hardening tags are only informational; the packaged build must
# have none of them either.
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian" 2>&1 ||
    { cat "$scratch/lintian"; exit 1; }
if grep -q 'hardening-' "$scratch/lintian"; then
    cat "$scratch/lintian"
    exit 1
fi
if [ -s "$scratch/lintian" ]; then sed 's/^/  /' "$scratch/lintian"; else echo "  no tags"; fi

root=$scratch/root
# "${in_root[@]}" COMMAND... runs COMMAND in the clean root as its user
# coach (uid 1000); without root privileges in a user namespace, as the root
# of that namespace. Both end in an exec, so that a background COMMAND's
# process id is $!.
if [ "$(id -u)" -eq 0 ]; then
    in_root=(chroot --userspec=1000:1000 "$root")
    as_root=(chroot "$root")
else
    in_root=(unshare --map-root-user --root="$root")
    as_root=("${in_root[@]}")
fi

# Copies the files of the given installed packages, with their dpkg records,
# from this machine into the root.
copy_packages() {
    local package
    for package in "$@"; do
        dpkg-query -L "$package" | grep '^/' || true
        ls -d /var/lib/dpkg/info/"$package".* /var/lib/dpkg/info/"$package":"$arch".* 2>/dev/null || true
    done >"$scratch/files.list"
    # The links of update-alternatives, which maintainer scripts make (which,
    # awk): those of an alternative whose target is not copied dangle
    # harmlessly.
    ls -d /etc/alternatives/* >>"$scratch/files.list"
    for alternative in /var/lib/dpkg/alternatives/*; do
        sed '/^$/q' "$alternative" | grep '^/' >>"$scratch/files.list"
    done
    sort -u -o "$scratch/files.list" "$scratch/files.list"
    # The top-level links of a merged /usr stay links, and the files below
    # them land in /usr.
    local top
    for top in bin sbin lib lib32 lib64 libx32; do
        if [ -L "/$top" ]; then
            mkdir -p "$root/$(readlink "/$top")"
            ln -s "$(readlink "/$top")" "$root/$top"
            sed -i "\|^/$top\$|d" "$scratch/files.list"
        fi
    done
    # Files that this machine's dpkg was told not to install (documentation
    # in a container) are left out.
    tar -C / --no-recursion --ignore-failed-read -cf - -T "$scratch/files.list" 2>/dev/null |
        tar -C "$root" --keep-directory-symlink -xf -
    dpkg-query -s "$@" >"$root/var/lib/dpkg/status"
}

# The installed packages that a dependency field names, every alternative
# that is installed, followed through their own dependencies.
dependency_closure() {
    local names=() group alternative
    IFS=',' read -ra groups <<<"$1"
    for group in "${groups[@]}"; do
        IFS='|' read -ra alternatives <<<"$group"
        for alternative in "${alternatives[@]}"; do
            alternative=$(sed 's/([^)]*)//; s/:any//; s/ //g' <<<"$alternative")
            if [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$alternative" 2>/dev/null)" = "ii " ]; then
                names+=("$alternative")
            fi
        done
    done
    # apt-cache also names alternatives that are not installed; dpkg leaves
    # them out. The format is dpkg-query's, not the shell's:
    # shellcheck disable=SC2016
    apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
        --no-breaks --no-replaces --no-enhances "${names[@]}" | grep -v '^[ <]' | sort -u |
        xargs dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' 2>/dev/null |
        awk '$1 == "ii" { print $2 }'
}

# Opens the installed window in a virtual X display as the root's user
# coach and waits until its toolbar shows coloured icons. Without Qt's SVG
# plugins the toolbar stays grey.
check_window() {
    [ -f "$root/etc/passwd" ] || echo "root:x:0:0:root:/root:/bin/sh" >"$root/etc/passwd"
    [ -f "$root/etc/group" ] || echo "root:x:0:" >"$root/etc/group"
    echo "coach:x:1000:1000:Coach:/home/coach:/bin/sh" >>"$root/etc/passwd"
    echo "coach:x:1000:" >>"$root/etc/group"
    mkdir -p "$root/home/coach"
    [ "$(id -u)" -ne 0 ] || chown 1000:1000 "$root/home/coach"
    # The X server runs here; the window reaches it through its abstract
    # socket, which a chroot does not hide.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    background+=($!)
    local display=""
    for _ in $(seq 100); do
        display=$(cat "$scratch/display")
        [ -n "$display" ] && break
        sleep 0.1
    done
    [ -n "$display" ] || { cat "$scratch/xvfb.log"; echo "Xvfb did not start"; exit 1; }
    "${in_root[@]}" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/coach LANG=C.UTF-8 \
        DISPLAY=":$display" KELVO_DAVOD_UNIT=simulator /usr/bin/kelvo-davod >"$scratch/window.log" 2>&1 &
    local pid=$!
    background+=("$pid")
    local coloured=0 id=""
    for _ in $(seq 30); do
        sleep 1
        kill -0 "$pid" 2>/dev/null || { cat "$scratch/window.log"; echo "the window ended"; exit 1; }
        id=$(DISPLAY=":$display" xdotool search --onlyvisible --name 'Kelvo_Davod' 2>/dev/null | head -n1 || true)
        [ -n "$id" ] || continue
        DISPLAY=":$display" import -window "$id" "$scratch/window.png" 2>/dev/null || continue
        # The toolbar lies below the menu bar, in the top 80 pixels; the
        # pixels there of a saturation over 40 % are the icons' colours.
        coloured=$(convert "$scratch/window.png" -crop x80+0+0 +repage -colorspace HSL -channel G \
            -separate +channel -threshold 40% -format '%[fx:round(mean*w*h)]' info:)
        [ "$coloured" -lt 500 ] || break
    done
    echo "  plugins loaded:"
    # The paths of the maps are this machine's, the root's folder in front.
    { grep -o '/[^ ]*/qt6/plugins/.*' "/proc/$pid/maps" || true; } | sed "s|^$root||" | sort -u | while read -r plugin; do
        owner=$(dpkg --root="$root" -S "$plugin" 2>/dev/null | cut -d: -f1 || true)
        echo "    $plugin (${owner:-no package})"
    done
    if [ "$coloured" -lt 500 ]; then
        cat "$scratch/window.log"
        cp "$scratch/window.png" "$build/packages/window-without-icons.png" 2>/dev/null || true
        echo "the toolbar shows no icons ($coloured coloured pixels; see $build/packages/window-without-icons.png)"
        exit 1
    fi
    echo "  the installed window shows its toolbar icons ($coloured coloured pixels)"
}

echo "== install into a clean root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/tmp"
if [ "$mode" != "--empty-root" ]; then
    # The machine's own mirror, so that the check works behind any of them.
    mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    [ -n "$mirror" ] ||
        mirror=$(awk '$1 == "deb" && $2 ~ /^https?:/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
    [ -n "$mirror" ] || { echo "no apt mirror found in /etc/apt/sources.list or sources.list.d"; exit 1; }
    rm -rf "$root"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$scratch/debootstrap.log"
    cp /etc/apt/sources.list "$root/etc/apt/sources.list" 2>/dev/null || true
    cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
    cp "$deb" "$root/tmp/"
    chroot "$root" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
        >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; exit 1; }
else
    # What debootstrap's minimal variant holds, and the package's dependencies.
    required=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Priority} ${Essential}\n' |
        awk '$1 == "ii" && ($3 == "required" || $4 == "yes") { printf "%s, ", $2 }')
    depends=$(dpkg-deb -f "$deb" Pre-Depends Depends | sed 's/^[A-Za-z-]*: //' | paste -sd,)
    mapfile -t packages < <(dependency_closure "$required$depends")
    copy_packages "${packages[@]}"
    echo "  ${#packages[@]} packages copied from this machine"
    "${as_root[@]}" /sbin/ldconfig
    # No --force-depends: the copied packages must meet the dependencies.
    # Without root privileges dpkg cannot enter the root to run the
    # triggers (shared-mime-info's, for the MIME types); as root it does.
    force=()
    [ "$(id -u)" -eq 0 ] || force=(--force-not-root --no-triggers --log=/dev/null)
    dpkg --root="$root" "${force[@]}" -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
        { cat "$scratch/dpkg.log"; exit 1; }
fi
dpkg --root="$root" -L kelvo-davod >/dev/null
if [ "$(id -u)" -eq 0 ]; then
    # shared-mime-info's trigger took the data files' types into the database.
    for type in gate gate2 gate3; do
        [ -f "$root/usr/share/mime/application/x-kelvo-davod-$type.xml" ] ||
            { echo "MIME type application/x-kelvo-davod-$type not registered"; exit 1; }
    done
    echo "  MIME types of .gate, .gate2 and .gate3 registered"
fi
"${in_root[@]}" /usr/bin/kelvo-davod-cli --version
if $window; then
    "${in_root[@]}" /usr/bin/kelvo-davod --version
    check_window
fi
echo "package ok"
