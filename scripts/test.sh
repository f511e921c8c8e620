#!/usr/bin/env bash
# Builds everything (tests under AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test headless, then the fuzz targets for a fixed time each
# (scripts/fuzz.sh, a clang build of its own).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
dir="$root/build/test"
"$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Debug -DORLAVO_SANITIZE=ON
export QT_QPA_PLATFORM=offscreen
# Third-party libraries (Qt, the Firebird engine) keep process-lifetime caches.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$dir" && ctest --output-on-failure -j "$(nproc)" --timeout 300)
"$root/scripts/fuzz.sh"
