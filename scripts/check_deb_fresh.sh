#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian 12 system (debootstrap, minimal variant) and
# starts the program there from its desktop entry under a virtual X server, taking a screenshot.
# Run as root after `cpack -G DEB` in build/.   bash scripts/check_deb_fresh.sh [root-dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deb="$(ls "$here"/build/dewvane_*_amd64.deb | head -n 1)"
root="${1:-/tmp/dewvane-fresh}"
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
[ -d "$root/usr" ] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp "$deb" "$root/tmp/dewvane.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount --bind /proc "$root/proc"
trap 'umount "$root/proc"' EXIT
chroot "$root" bash -c '
  set -e
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/dewvane.deb xvfb xauth imagemagick-6.q16 >/dev/null
  exe=$(sed -n "s/^Exec=//p" /usr/share/applications/dewvane.desktop)
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$exe & sleep 4; import-im6.q16 -window root /tmp/fresh.png; kill %1"'
cp "$root/tmp/fresh.png" "$here/build/fresh-install.png"
echo "started from the desktop entry; screenshot: build/fresh-install.png"
