#!/usr/bin/env bash
# Installs the Debian package into a fresh minimal Debian 12 root, which then holds nothing
# but what the package brings in, and checks it there: the system's sans-serif font is a
# proportional face, the program starts on X (Xvfb) and on Wayland (headless weston), both
# run on this machine with their sockets shared into the root, and the package removes.
# Needs root, debootstrap and this machine's apt sources for Debian 12.
# usage: fresh_root.sh DEB
set -euo pipefail
deb=$(realpath "${1:?usage: $0 DEB}")
here=$(cd "$(dirname "$0")" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh_root.sh needs root" >&2; exit 1; }
passed=0  # each check exits on failure; this counts the ones that got through

# The Debian archive this machine installs from.
mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
[ -n "$mirror" ] || { echo "no Debian archive in this machine's apt sources" >&2; exit 1; }

work=$(mktemp -d)
root=$work/root
display_number=$((100 + RANDOM % 800))
cleanup() {
    kill "${xvfb:-}" "${weston:-}" 2>/dev/null || true
    for mounted in "$root/run/wayland" "$root/tmp/.X11-unix" "$root/proc"; do
        mountpoint -q "$mounted" 2>/dev/null && umount "$mounted"
    done
    rm -rf "$work"
}
trap cleanup EXIT

echo "== a minimal Debian 12 root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; exit 1; }
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

echo "== apt-get install ./$(basename "$deb"), as a user would"
in_root bash -c "export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null && apt-get install -y -q /tmp/$(basename "$deb") >/tmp/install.log 2>&1 ||
        { tail -20 /tmp/install.log; exit 1; }"
in_root dpkg-query -W quinnet5

sans=$(in_root fc-match -f '%{family}|%{spacing}' sans-serif)
echo "sans-serif is ${sans%%|*}"
case "$sans" in
    *\|100 | *\|90 | *Mono*) echo "FAIL: the system's sans-serif is monospaced: $sans" >&2; exit 1 ;;
esac
passed=$((passed + 1))

# A program in the root, started from here.
cat >"$work/quinnet5-in-root" <<EOF
#!/bin/sh
exec chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root XDG_RUNTIME_DIR=/run/wayland \
    DISPLAY="\${DISPLAY:-}" WAYLAND_DISPLAY="\${WAYLAND_DISPLAY:-}" WAYLAND_DEBUG="\${WAYLAND_DEBUG:-}" \
    QT_QPA_PLATFORM="\$QT_QPA_PLATFORM" /usr/bin/quinnet5
EOF
chmod +x "$work/quinnet5-in-root"

echo "== on X"
mkdir -p "$root/tmp/.X11-unix"
Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb "$here/run_program.sh" "$work/quinnet5-in-root"
passed=$((passed + 1))

echo "== on Wayland"
runtime=$work/runtime
mkdir -m 700 "$runtime"
mkdir -p "$root/run/wayland"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wayland-q \
    --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$runtime/wayland-q" ] && break; sleep 0.1; done
mount --bind "$runtime" "$root/run/wayland"
WAYLAND_DISPLAY=wayland-q QT_QPA_PLATFORM=wayland DISPLAY= \
    "$here/run_program_wayland.sh" "$work/quinnet5-in-root"
passed=$((passed + 1))

echo "== apt-get remove quinnet5"
in_root bash -c 'export DEBIAN_FRONTEND=noninteractive
    { apt-get remove -y -q quinnet5 && apt-get autoremove -y -q; } >/tmp/remove.log 2>&1 ||
        { tail -20 /tmp/remove.log; exit 1; }'
if in_root dpkg-query -W quinnet5 2>/dev/null | grep -q .; then
    in_root dpkg -s quinnet5 | grep -q '^Status: deinstall' ||
        { echo "FAIL: quinnet5 is still installed" >&2; exit 1; }
fi
[ ! -e "$root/usr/bin/quinnet5" ] || { echo "FAIL: /usr/bin/quinnet5 is still there" >&2; exit 1; }
echo "removed; autoremove took the rest"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
