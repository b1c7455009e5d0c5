# Installs the Debian packages the project needs, when any is missing. Sourced by the
# play and test scripts.
PLATFORMER_PACKAGES=(
  build-essential cmake ccache pkg-config
  libsdl2-dev libsdl2-ttf-dev libbox2d-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev fonts-dejavu-core xvfb xauth x11-utils xdotool
)

platformer_install_deps() { platformer_install_packages "${PLATFORMER_PACKAGES[@]}"; }

# Installs those of the given Debian packages that are missing.
platformer_install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures (once) and builds incrementally into build/.
platformer_build() {
  local root="$1"; shift
  local type="${PLATFORMER_BUILD_TYPE:-Release}"
  local jobs
  jobs="$(nproc 2>/dev/null || echo 2)"
  if [ ! -f "$root/build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE="$type" "$@"
  fi
  cmake --build "$root/build" -j "$jobs"
}
