#!/usr/bin/env bash
# Builds everything (tests under AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test binary headless, whole, as one process, twice: in file
# order and shuffled; then the fuzz targets for a fixed time each
# (scripts/fuzz.sh, a clang build of its own). The shuffled runs take their
# seed from the commit, so a rerun of the same commit repeats the order;
# ORLAVO_TEST_SEED=<n> chooses one. The last line reads "N passed, N failed"
# (the whole-binary runs and the fuzz stage).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
dir="$root/build/test"
if ! "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Debug -DORLAVO_SANITIZE=ON; then
  echo "test: the build failed" >&2
  echo "0 passed, 1 failed"
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
# Third-party libraries (Qt, the Firebird engine) keep process-lifetime caches.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The shuffle seed (1..99999, GoogleTest's range): chosen, else from the
# commit, else (no git, or not a clone) from the test sources.
if [ -n "${ORLAVO_TEST_SEED:-}" ]; then
  seed="$ORLAVO_TEST_SEED" origin="ORLAVO_TEST_SEED"
elif rev="$(git -C "$root" rev-parse HEAD 2>/dev/null)"; then
  seed=$(( 16#${rev:0:7} % 99999 + 1 )) origin="commit ${rev:0:12}"
else
  sum="$(find "$root/tests" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | LC_ALL=C sort -z | xargs -0 cat | cksum | cut -d' ' -f1)"
  seed=$(( sum % 99999 + 1 )) origin="test sources (no git)"
fi
export GTEST_RANDOM_SEED="$seed"
echo "test: every binary run whole in file order (<binary>.ordem) and shuffled (<binary>.embaralhado)"
echo "test: shuffle seed $seed from $origin; to repeat: ORLAVO_TEST_SEED=$seed scripts/test.sh, or"
echo "      <binary> --gtest_shuffle --gtest_random_seed=$seed"

set +e
(cd "$dir" && ctest --output-on-failure --test-output-size-failed 4000000 -j "$(nproc)" -L inteiro) 2>&1 | tee "$dir/ctest.log"
summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$dir/ctest.log" | tail -1)"
total="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")"
failed="$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")"
if [ -z "$summary" ]; then
  # ctest itself failed (nothing built, no tests found): every run counts as failed.
  total=1 failed=1
fi
passed=$((total - failed))

# The fuzz stage runs whatever the tests gave, so that both are reported.
if "$root/scripts/fuzz.sh"; then
  passed=$((passed + 1))
else
  echo "fuzz: FAILED" >&2
  failed=$((failed + 1))
fi
set -e
# A failed run's own lines (assertions, sanitizer reports) come last, where a
# log cut to its head and tail still shows them.
if [ "$failed" -gt 0 ] && [ -f "$dir/ctest.log" ]; then
  echo "test: what the failed runs said"
  grep -E -A6 ': Failure$|^\[  FAILED  \]|runtime error|ERROR: (Address|Undefined)Sanitizer|^SUMMARY: |C++ exception|terminate called' \
    "$dir/ctest.log" | head -n 120 || true
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
