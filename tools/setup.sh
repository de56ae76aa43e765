#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent and quick when
# everything is present; needs root only when something is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # window, input and GL (headless EGL with Mesa's software rasterizer)
  libsdl2-dev libx11-dev libepoxy-dev libegl-dev libegl1 libegl-mesa0 libgl1 libgl1-mesa-dri libgles-dev libgles2 libopengl0
  # maths, physics, models, data, images
  libglm-dev libbullet-dev libtinygltf-dev nlohmann-json3-dev libstb-dev libpng-dev libmeshoptimizer-dev
  # text: shaping, bidirectional ordering, fonts
  libharfbuzz-dev libfreetype-dev libfribidi-dev libfontconfig-dev fontconfig
  fonts-noto-core fonts-noto-ui-core fonts-noto-cjk
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # a private X server for the tests of the real window
  xvfb
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: these Debian packages are missing: ${missing[*]}" >&2
  echo "setup: run as root (or: sudo apt-get install ${missing[*]})" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
