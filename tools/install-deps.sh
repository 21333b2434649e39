#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test the panel software,
# including the test peers (FTP server, sshd, Python for the payment-service double), Pillow
# for the theme generator, and the independent readers the tests check our output with:
# zbarimg for the painted QR codes, Info-ZIP's unzip for the exported theme archives.
# Safe to run more than once.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build pkg-config git
  qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev qtconnectivity5-dev
  qtmultimedia5-dev libqt5multimedia5-plugins qtdeclarative5-dev
  qml-module-qtquick2 qml-module-qtquick-window2
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libssh-dev libqrcodegencpp-dev libcurl4-openssl-dev libzip-dev libssl-dev
  fonts-dejavu-core
  python3 python3-pil python3-pyftpdlib openssh-server openssl zbar-tools unzip
  usbutils shared-mime-info
  xvfb
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  # apt-get runs as root: directly for root (a Debian 12 root has no sudo), through sudo for
  # anyone else.
  SUDO=()
  if [ "$(id -u)" != "0" ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "$0: missing packages: ${missing[*]}; run this as root (there is no sudo here)" >&2
      exit 1
    fi
    SUDO=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=300 update
  "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${missing[@]}"
fi
