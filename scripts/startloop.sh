#!/usr/bin/env bash
# Starts the program many times in a row and keeps the error output and core dump of every
# start that does not end cleanly. Each copy quits by itself once its window is shown.
#
# Usage: scripts/startloop.sh [-n runs] [-x] [-p] [-s] [-b program] [-o folder]
#   -n runs     number of starts (default 200)
#   -x          under Xvfb instead of the offscreen platform
#   -p          two copies at the same moment on one program folder each time
#   -s          one program folder for all starts (default: a fresh one per start)
#   -b program  the executable (default build/bin/jorvhtml)
#   -o folder   where failed starts are kept (default a new folder under /tmp)
set -uo pipefail
cd "$(dirname "$0")/.."

runs=200 xvfb=0 pair=0 shared=0
bin=$PWD/build/bin/jorvhtml
out=""
while getopts "n:xpsb:o:" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    x) xvfb=1 ;;
    p) pair=1 ;;
    s) shared=1 ;;
    b) bin=$(realpath "$OPTARG") ;;
    o) out=$OPTARG ;;
    *) sed -n 5,12p "$0"; exit 2 ;;
  esac
done
[ -x "$bin" ] || { echo "program not found: $bin" >&2; exit 2; }
[ -n "$out" ] || out=$(mktemp -d /tmp/startloop.XXXXXX)
mkdir -p "$out"
out=$(realpath "$out")

# A core lands in the crashing process's working folder when the pattern is a plain name;
# with a pipe to a crash collector it goes there instead.
ulimit -c unlimited 2>/dev/null || echo "note: core dumps not allowed (ulimit -c)" >&2
pattern=$(cat /proc/sys/kernel/core_pattern 2>/dev/null || echo '?')
case $pattern in
  /* | \|*) echo "note: core_pattern is '$pattern'; cores are not kept in the run folder" >&2 ;;
esac

export QTWEBENGINE_DISABLE_SANDBOX=1 JORVHTML_REPORT_READY=1 JORVHTML_QUIT_WHEN_READY=1
if [ $xvfb -eq 1 ]; then
  unset QT_QPA_PLATFORM
  # One X server for the whole loop, as a desktop session would have.
  display=:$((90 + RANDOM % 400))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
else
  export QT_QPA_PLATFORM=offscreen
fi

shared_home=$out/home
[ $shared -eq 1 ] && mkdir -p "$shared_home"

# Runs one copy in its own folder; prints its exit status.
start_copy() {
  local dir=$1 home=$2
  mkdir -p "$dir"
  (cd "$dir" && JORVHTML_HOME=$home exec timeout -s KILL 60 "$bin" >stdout 2>stderr)
  echo $? >"$dir/status"
}

declare -A tally=()
failed=0
for i in $(seq 1 "$runs"); do
  run=$out/run$i
  home=$shared_home
  if [ $shared -eq 0 ]; then
    home=$run/home
    mkdir -p "$home"
  fi
  if [ $pair -eq 1 ]; then
    start_copy "$run/a" "$home" &
    first=$!
    start_copy "$run/b" "$home" &
    wait $first $!
  else
    start_copy "$run/a" "$home"
  fi
  bad=0
  for status in "$run"/*/status; do
    s=$(cat "$status")
    tally[$s]=$((${tally[$s]:-0} + 1))
    [ "$s" -ne 0 ] && bad=1
  done
  if ls "$run"/*/core* >/dev/null 2>&1; then bad=1; fi
  if [ $bad -eq 1 ]; then
    failed=$((failed + 1))
    echo "run $i: exit status $(cat "$run"/*/status | tr '\n' ' ')- kept in $run" >&2
  else
    rm -rf "$run"
  fi
done

echo "starts: $runs$([ $pair -eq 1 ] && echo ' pairs') ($([ $xvfb -eq 1 ] && echo Xvfb || echo offscreen)$([ $shared -eq 1 ] && echo ', one program folder'))"
for s in "${!tally[@]}"; do
  case $s in
    0) name="clean" ;;
    134) name="SIGABRT" ;;
    137) name="killed after 60 s" ;;
    139) name="SIGSEGV" ;;
    *) name="status $s" ;;
  esac
  echo "  $name: ${tally[$s]} copies"
done
echo "failed runs: $failed, kept in $out"
[ $failed -eq 0 ]
