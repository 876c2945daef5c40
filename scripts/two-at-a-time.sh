# Sourced by the scripts that run one program per item (test executables, fuzz targets):
# runs a shell function for every item, two at a time (one per core), and waits for them
# all. Afterwards item_failed[ITEM] is set for every item whose run ended non-zero.
#   two_at_a_time FUNCTION ITEM...
declare -A item_failed=()
two_at_a_time() {
  local run=$1 item
  shift
  local -A item_of=()
  item_failed=()
  for item in "$@"; do
    [ "${#item_of[@]}" -lt 2 ] || reap_one_run
    "$run" "$item" &
    item_of[$!]=$item
  done
  while [ "${#item_of[@]}" -gt 0 ]; do reap_one_run; done
}
# Waits for one run of two_at_a_time's and notes whether it failed.
reap_one_run() {
  local pid status=0
  wait -n -p pid || status=$?
  [ "$status" -eq 0 ] || item_failed[${item_of[$pid]}]=1
  unset "item_of[$pid]"
}
