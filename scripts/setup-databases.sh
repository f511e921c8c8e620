#!/usr/bin/env bash
# scripts/setup-databases.sh <build-dir>: lays out the install root and Vesk's
# root, creates the embedded databases from db/schema with the sample data
# when they are missing, and writes the two connection files when missing.
# Install root: $ORLAVO_ROOT (default ~/Orlavo); Vesk's root: $ORLAVO_VESK_ROOT
# (default ~/Vesk80).
set -euo pipefail
root_src="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root_src/build/app}"
tool="$build/db/orlavo_dbtool"
[ -x "$tool" ] || { echo "missing $tool: build first" >&2; exit 1; }

ORLAVO_ROOT="${ORLAVO_ROOT:-$HOME/Orlavo}"
ORLAVO_VESK_ROOT="${ORLAVO_VESK_ROOT:-$HOME/Vesk80}"
export ORLAVO_ROOT ORLAVO_VESK_ROOT ORLAVO_SCHEMA_DIR="$root_src/db/schema"

for d in TMP SQLite Firebird_5_0 FireBird DadosFB TXT PDF XLS XMLNFe Boleto Comprovantes \
         FotoProdDefeito MidiasDigisac Certificados_Itau Remessa341 RemessaBaixa; do
  mkdir -p "$ORLAVO_ROOT/$d"
done
mkdir -p "$ORLAVO_VESK_ROOT/Dados" "$ORLAVO_VESK_ROOT/Schemas/V400" "$ORLAVO_VESK_ROOT/Retorno"
# The sample return files (db/sample), one per bank layout the sample company
# uses, each paying a slip of the sample data: in Vesk's root, where the
# return write-off opens its file choice. A file already there is kept.
for f in "$root_src"/db/sample/*.RET; do
  [ -f "$f" ] || continue
  [ -e "$ORLAVO_VESK_ROOT/Retorno/$(basename "$f")" ] || cp "$f" "$ORLAVO_VESK_ROOT/Retorno/"
done

# The embedded engine's lock folder must be writable by this user.
if [ -e /tmp/firebird ] && [ ! -w /tmp/firebird ] && [ -z "${FIREBIRD_LOCK:-}" ]; then
  export FIREBIRD_LOCK="$ORLAVO_ROOT/TMP/firebird-lock"
  mkdir -p "$FIREBIRD_LOCK"
fi

# The database password is a protected setting, never built into the program:
# the sample installation gets one in orlavo-secrets.ini (owner-only), either
# $ORLAVO_SAMPLE_DB_PASSWORD or a random one (the embedded engine does not
# check it). A password already there is kept.
sample_password="${ORLAVO_SAMPLE_DB_PASSWORD:-$(head -c 18 /dev/urandom | base64 | tr -d '/+=')}"
printf '%s\n' "$sample_password" | "$tool" secret DbPassword
unset sample_password
# The customer register's code for a new customer: the sample installation's
# is "123456" (change it on a real installation).
printf '%s\n' "${ORLAVO_SAMPLE_NEW_CUSTOMER_CODE:-123456}" | "$tool" secret SenhaNovoCliente

main_db="$ORLAVO_ROOT/DadosFB/ORLAVO.FDB"
vesk_db="$ORLAVO_VESK_ROOT/Dados/VESK80.FDB"
# The delivery-list connection names the bare file "ListaEntregas.FDB": with
# no server set, the embedded engine finds it in the folder the program runs in.
list_db="$ORLAVO_ROOT/ListaEntregas.FDB"
# Schema files per database, in order (files not present yet are skipped);
# the sample data comes last.
scripts_for() {
  local out=()
  for f in "$@"; do [ -f "$ORLAVO_SCHEMA_DIR/$f" ] && out+=("$f"); done
  echo "${out[@]}"
}
# Each feature keeps its tables in "<db>_<feature>.sql" and its sample rows in
# "sample_<db>_<feature>.sql"; these follow the base files in name order.
extra_for() {
  local prefix="$1" skip="$2" f
  for f in "$ORLAVO_SCHEMA_DIR/$prefix"_*.sql; do
    [ -f "$f" ] || continue
    f="$(basename "$f")"
    [ "$f" = "$skip" ] && continue
    echo "$f"
  done | LC_ALL=C sort
}
# shellcheck disable=SC2046
"$tool" create "$main_db" $(scripts_for main.sql main_records.sql $(extra_for main main_records.sql) \
  sample_main.sql $(extra_for sample_main ""))
# The indexes of the main flows' lookups, on a database made before they
# were: each one created only when missing; one that cannot be built now (its
# table in use) is reported and tried again at the next start.
"$tool" ensure "$main_db" main_zz_indexes.sql ||
  echo "the main database's indexes were not checked now; they are tried again at the next start" >&2
# shellcheck disable=SC2046
"$tool" create "$vesk_db" $(scripts_for vesk.sql vesk_records.sql $(extra_for vesk vesk_records.sql) \
  sample_vesk.sql $(extra_for sample_vesk ""))
# shellcheck disable=SC2046
"$tool" create "$list_db" $(scripts_for delivery_list.sql $(extra_for delivery_list "") \
  sample_delivery_list.sql $(extra_for sample_delivery_list ""))

fbclient="$(ldconfig -p 2>/dev/null | awk '/libfbclient\.so/ {print $NF; exit}')"
[ -n "$fbclient" ] || fbclient="/usr/lib/x86_64-linux-gnu/libfbclient.so.2"

ini="$ORLAVO_ROOT/ConnectionDefs_Orlavo.ini"
if [ ! -f "$ini" ]; then
  printf '[FireBird]\nDatabase=%s\nLibraryLocation=%s\nHostName=\n' "$main_db" "$fbclient" > "$ini"
  echo "wrote $ini"
fi
vini="$ORLAVO_VESK_ROOT/ConnectionDefs_Vesk80.ini"
if [ ! -f "$vini" ]; then
  printf '[Zeos]\nDatabase=%s\nHostName=\nPort=3050\n' "$vesk_db" > "$vini"
  echo "wrote $vini"
fi
