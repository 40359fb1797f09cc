# Shared by the scripts in this folder: the working directory, package installation, building and the emulator.

set -euo pipefail
caller_dir=$PWD
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=${ORVIX_JOBS:-$(nproc)}

on_aarch64() { [[ $(uname -m) == aarch64 ]]; }

build_packages=(cmake ninja-build ccache g++ python3 googletest)
on_aarch64 || build_packages+=(g++-aarch64-linux-gnu qemu-user)

# need PACKAGE...: installs those of the Debian packages that are missing.
need() {
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not a Debian system; the equivalents of these packages are needed: $*" >&2
    return
  fi
  local package missing=() as_root=()
  for package; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing ${missing[*]}"
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq || true
  if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq -y --no-install-recommends "${missing[@]}" >/dev/null; then
    echo "Could not install these packages: ${missing[*]}" >&2
    exit 1
  fi
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build "build/$preset" -j "$jobs" --target "${@:-all}"
}

# Sets `emulator` to the command that runs an AArch64 program; to nothing on such a machine. The emulator would show
# the program this machine's /proc/cpuinfo, so it is given a root with that of an AArch64 processor.
find_emulator() {
  emulator=()
  on_aarch64 && return
  local root=$PWD/build/aarch64/emulator-root
  mkdir -p "$root/proc"
  ln -sfn /usr/aarch64-linux-gnu/lib "$root/lib"
  printf 'Features\t: fp asimd\nCPU implementer\t: 0x41\nCPU architecture: 8\n' >"$root/proc/cpuinfo"
  emulator=(qemu-aarch64 -L "$root")
}

# A path as the caller meant it.
from_caller() { (cd "$caller_dir" && realpath -m -- "$1"); }
