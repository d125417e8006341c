# SPDX-FileCopyrightText: 2026 Norvanda
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/run, scripts/test and scripts/bench: installs what is missing and builds.

# Qt Charts' CMake files need those of Qt OpenGL, which its Debian package does not pull in.
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
    libsimdjson-dev libcurl4-openssl-dev libcpp-httplib-dev
    libjpeg-dev libpng-dev zlib1g-dev libbenchmark-dev
    fonts-dejavu-core util-linux poppler-utils appstream desktop-file-utils
)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build_tree() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTANDORA_WERROR=ON
    cmake --build build "$@"
}
