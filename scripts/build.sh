#!/usr/bin/env bash
# scripts/build.sh <build-dir> [cmake options...]: configures (once) and builds.
# ORLAVO_BUILD_TARGET names one target to build instead of all of them;
# the number of jobs comes from scripts/jobs.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build/app}"; shift || true
source "$root/scripts/jobs.sh"
# Compilations are cached when ccache is there (scripts/install-deps.sh
# installs it): paths under the checkout are hashed relative to it, so
# another checkout of the same commit on this machine reuses the objects.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
alvo=()
[ -n "${ORLAVO_BUILD_TARGET:-}" ] && alvo=(--target "$ORLAVO_BUILD_TARGET")
cmake --build "$dir" -j "$(orlavo_jobs)" "${alvo[@]}"
