#!/usr/bin/env bash
# scripts/fuzz.sh [seconds per target]: builds the fuzz targets with clang, every
# library they link instrumented for libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer (build/fuzz, apart from the gcc build), and runs
# each target of tests/fuzz for a fixed time from the seeds of tests/data, a
# few at a time. Fails when a target crashes or reports; its output and the
# crashing input stay in build/fuzz/runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
segundos="${1:-${ORLAVO_FUZZ_SECONDS:-20}}"
paralelos="${ORLAVO_FUZZ_JOBS:-3}"
dir="$root/build/fuzz"
data="$root/tests/data"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed, fuzz targets skipped (scripts/install-deps.sh installs it)" >&2
  exit 0
fi
# Only the fuzz targets and what they link are built.
CC=clang CXX=clang++ ORLAVO_BUILD_TARGET=fuzz_all "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Debug \
  -DORLAVO_FUZZ=ON -DORLAVO_TESTS=OFF -DORLAVO_BENCH=OFF

runs="$dir/runs"
rm -rf "$runs"
mkdir -p "$runs"

# Seeds: each target's corpus starts from the test data it reads.
semente() { mkdir -p "$runs/$1/corpus"; }
semente retorno_bancos
# The first byte picks the bank, in the order of the target's table.
i=0
for banco in brasil santander caixa bradesco itau mercantil sicredi sicoob banrisul banestes amazonia; do
  for f in "$data/$banco"/retorno*; do
    [ -f "$f" ] || continue
    { printf "\\x$(printf %02x "$i")"; cat "$f"; } >"$runs/retorno_bancos/corpus/$banco-$(basename "$f")"
  done
  i=$((i + 1))
done
semente boleto_ini
cp "$data/fuzz/"*.ini "$runs/boleto_ini/corpus/"
semente ini_plataforma
cp "$data/fuzz/"*.ini "$runs/ini_plataforma/corpus/"
semente itau_resposta
# The first byte picks the operation and the HTTP status (0-5: each operation, status 200).
for f in "$data/fuzz/"itau_*.json; do
  for op in 0 1 2 3 4 5 6 9; do
    { printf "\\x$(printf %02x "$op")"; cat "$f"; } >"$runs/itau_resposta/corpus/$op-$(basename "$f")"
  done
done
semente cp1252
for f in "$data"/*/remessa* "$data"/*/retorno*; do
  [ -f "$f" ] && cp "$f" "$runs/cp1252/corpus/$(basename "$(dirname "$f")")-$(basename "$f")"
done
semente decimais
cp "$data/fuzz/"decimal_*.txt "$runs/decimais/corpus/"

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

rodar() {
  local alvo="$1"
  local pasta="$runs/$alvo"
  (
    cd "$pasta"
    if "$dir/tests/fuzz/fuzz_$alvo" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 corpus >"$pasta/saida.txt" 2>&1; then
      echo "fuzz_$alvo: ok ($(grep -o 'Done [0-9]* runs' "$pasta/saida.txt" | head -1))"
    else
      echo "fuzz_$alvo: FALHOU — $pasta/saida.txt" >&2
      tail -40 "$pasta/saida.txt" >&2
      exit 1
    fi
  )
}

alvos=()
for f in "$root"/tests/fuzz/*.cpp; do
  alvos+=("$(basename "$f" .cpp)")
done

falhas=0
pids=()
for alvo in "${alvos[@]}"; do
  rodar "$alvo" &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$paralelos" ]; then
    wait "${pids[0]}" || falhas=$((falhas + 1))
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do
  wait "$p" || falhas=$((falhas + 1))
done
if [ "$falhas" -gt 0 ]; then
  echo "fuzz: $falhas alvo(s) falharam" >&2
  exit 1
fi
