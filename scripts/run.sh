#!/usr/bin/env bash
# scripts/run.sh: installs what is missing, builds the program (Release) into
# build/app, lays out the install root with embedded databases holding the
# sample data, installs the program there and starts it. Sample login: admin / admin.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build/app" -DCMAKE_BUILD_TYPE=Release -DORLAVO_TESTS=OFF -DORLAVO_BENCH=OFF

ORLAVO_ROOT="${ORLAVO_ROOT:-$HOME/Orlavo}"
ORLAVO_VESK_ROOT="${ORLAVO_VESK_ROOT:-$HOME/Vesk80}"
export ORLAVO_ROOT ORLAVO_VESK_ROOT
"$root/scripts/setup-databases.sh" "$root/build/app"
if [ -e /tmp/firebird ] && [ ! -w /tmp/firebird ] && [ -z "${FIREBIRD_LOCK:-}" ]; then
  export FIREBIRD_LOCK="$ORLAVO_ROOT/TMP/firebird-lock"
fi
export ORLAVO_SCHEMA_DIR="$root/db/schema"
# The program only runs from its install folder ("C:\Orlavo\Orlavo.exe" is
# "$ORLAVO_ROOT/Orlavo" here): install the fresh build there and start it.
install -m 755 "$root/build/app/app/orlavo" "$ORLAVO_ROOT/Orlavo"
cd "$ORLAVO_ROOT"
exec "$ORLAVO_ROOT/Orlavo" "$@"
