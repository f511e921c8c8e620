# Sourced by the build scripts: orlavo_jobs prints how many build jobs to run,
# ORLAVO_BUILD_JOBS when set, else half the cores (at least one), so a build
# leaves room for whatever else the machine runs.
orlavo_jobs() {
  if [ -n "${ORLAVO_BUILD_JOBS:-}" ] && [ "${ORLAVO_BUILD_JOBS}" -gt 0 ] 2>/dev/null; then
    echo "$ORLAVO_BUILD_JOBS"
  else
    local n
    n=$(( $(nproc) / 2 ))
    [ "$n" -ge 1 ] || n=1
    echo "$n"
  fi
}
