#!/usr/bin/env bash
# Start-up of the desktop program: starts `vezdar --startup-bench` offscreen RUNS times (default 9)
# on the program folder it would use (or $VEZDAR_HOME) and prints the median time to the shown main
# window and the median peak resident size.
set -euo pipefail
exe=${1:-build/vezdar}
runs=${RUNS:-9}
times=() main=() hwm=() rss=()
for ((i = 0; i < runs; i++)); do
    line=$(QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$exe" --startup-bench | grep '^startup_ms=')
    eval "$(sed -E 's/ folder=.*//; s/([a-z_]+)=([0-9.]+)/\1=\2;/g' <<<"$line")"
    times+=("$startup_ms") main+=("$main_ms") hwm+=("$vmhwm_kb") rss+=("$vmrss_kb")
    folder=${line##*folder=}
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
echo "program folder: $folder ($runs runs)"
echo "to the shown main window: median $(median "${times[@]}") ms from the process start ($(median "${main[@]}") ms from main)"
echo "peak resident (VmHWM): median $(median "${hwm[@]}") kB; resident at that moment (VmRSS): $(median "${rss[@]}") kB"
