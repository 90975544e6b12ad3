#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent and quiet when all are present;
# refreshes the package lists only when something is missing.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev libboost-graph-dev
  nlohmann-json3-dev libcurl4-openssl-dev libzip-dev libbox2d-dev libcpp-httplib-dev
  clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
