#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config git
      qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev libgl-dev
      qt6-webengine-dev qt6-webchannel-dev
      libxcb1-dev qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus-daemon
      libssl-dev openssl zlib1g-dev libminizip-dev libsqlite3-dev sqlite3 libicu-dev
      libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev
      libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
      clang lld libclang-rt-14-dev
      fonts-noto-cjk xvfb xauth locales ccache)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The number-text tests run under a decimal-comma locale; generate it once.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the de_DE.UTF-8 locale"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
