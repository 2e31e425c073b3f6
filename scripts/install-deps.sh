#!/usr/bin/env bash
# Installs the Debian 12 packages Velmora builds, runs and tests with. Quick when all are present.
set -euo pipefail

packages=(cmake g++ make ninja-build pkg-config qt6-base-dev qt6-base-private-dev libsqlite3-dev
          nlohmann-json3-dev libssl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          xvfb xauth libpq-dev libsodium-dev postgresql-15 clang-format dpkg-dev file)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
