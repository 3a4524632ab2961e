# Sourced by the benchmark scripts: median_ms COMMAND... prints the median
# wall time in milliseconds of $runs runs of the command (its output
# dropped); the command in $reset runs untimed before each run.
reset=true
median_ms() {
  local times=()
  for ((i = 0; i < runs; i++)); do
    local start end
    $reset
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}
