#!/usr/bin/env bash
# Builds everything and runs every test: a warnings-as-errors build, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and a clang build;
# clang-tidy checks the programs' sources meanwhile. The three compile at once
# with the check, sharing the cores, and are tested one after the other once
# all are built, so no test runs beside a compile.
#
#   scripts/test.sh           the full run (what CI runs)
#   scripts/test.sh --quick   the warnings-as-errors build alone and every test
#                             (no clang-tidy)
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
case "$*" in
  "") ;;
  --quick) quick=1 ;;
  *)
    echo "usage: scripts/test.sh [--quick]" >&2
    exit 2
    ;;
esac
scripts/setup.sh
jobs=$(nproc)

# The sources keep the tree's .clang-format: a file that differs fails the run,
# named, before anything is built.
# New files not yet added count too; outside a git checkout every source does.
if git rev-parse --git-dir >/dev/null 2>&1; then
  list_sources() { git ls-files -z --cached --others --exclude-standard '*.cc' '*.h'; }
else
  list_sources() { find src tests bench fuzz -name '*.cc' -print0 -o -name '*.h' -print0; }
fi
unformatted=$(list_sources | xargs -0 clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "== these files differ from .clang-format (clang-format -i FILE):"
  echo "$unformatted" | sed 's/^/  /'
  exit 1
fi
# Ninja where it is installed; a build directory made before keeps its generator.
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then
  export CMAKE_GENERATOR=Ninja
fi

cmake -S . -B build -DKESTA_WERROR=ON >/dev/null
if ((quick)); then
  echo "== gcc, warnings as errors"
  cmake --build build -j"$jobs"
  (cd build && ctest --output-on-failure -j"$jobs")
  exit 0
fi
cmake -S . -B build-sanitize -DKESTA_WERROR=ON -DKESTA_SANITIZE=ON >/dev/null
CXX=clang++ cmake -S . -B build-clang -DKESTA_WERROR=ON >/dev/null

# clang-tidy over the sources of the programs (their headers through them),
# with the compile commands of the gcc build, which its configuring wrote:
# every finding of .clang-tidy is an error, and the run fails naming them. It
# runs beside the compiles with a job for every core: where they leave cores
# idle it takes them, and after an edit of a few files, when there is little
# to compile, it is done in about ten seconds.
run_tidy() {
  list_sources | tr '\0' '\n' | grep -E '^src/.*\.cc$' |
    xargs -P "$1" -n 4 clang-tidy -p build --quiet --use-color=false >build/clang-tidy.log 2>&1
}
tidy_findings() {
  # A header's finding comes once from each source that includes it; a
  # folder's header is named by its place in src/, not by the build's link.
  local findings
  findings=$(grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): ' build/clang-tidy.log |
    sed -e "s#^$PWD/##" -e 's#^build/floors/[^/]*/#src/#' | sort -u || true)
  if [ -n "$findings" ]; then echo "$findings"; else cat build/clang-tidy.log; fi
}

# The sanitizer build is about half of the compiling, the other two a quarter
# each: split so, they end at about the same time. Each gets a job more than
# its share on a small machine, so none waits on a core the others left idle.
sanitize_jobs=$(((jobs + 1) / 2))
((sanitize_jobs >= 2)) || sanitize_jobs=2
other_jobs=$(((jobs - sanitize_jobs + 1) / 2))
((other_jobs >= 1)) || other_jobs=1
echo "== compiling the gcc, sanitizer and clang builds at once (each one's output in its build.log),"
echo "   and clang-tidy over the programs' sources (build/clang-tidy.log)"
# Each compile runs in a process group of its own, ended with the run when it
# is stopped.
pids=()
dirs=()
end_compiles() {
  local pid
  for pid in "${pids[@]}"; do kill -- -"$pid" 2>/dev/null || true; done
}
trap end_compiles EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
set -m
for dir_jobs in build:$other_jobs build-sanitize:$sanitize_jobs build-clang:$other_jobs; do
  dir=${dir_jobs%:*}
  cmake --build "$dir" -j"${dir_jobs#*:}" >"$dir/build.log" 2>&1 &
  pids+=($!)
  dirs+=("$dir")
done
run_tidy "$jobs" &
pids+=($!)
dirs+=(clang-tidy)
set +m
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    continue
  elif [ "${dirs[$i]}" = clang-tidy ]; then
    echo "== clang-tidy findings (.clang-tidy):"
    tidy_findings | sed 's/^/  /'
  else
    echo "== ${dirs[$i]} did not build:"
    cat "${dirs[$i]}/build.log"
  fi
  failed=1
done
pids=()
((!failed)) || exit 1

echo "== gcc, warnings as errors"
(cd build && ctest --output-on-failure -j"$jobs")

echo "== address and undefined-behaviour sanitizers"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")

echo "== clang"
(cd build-clang && ctest --output-on-failure -j"$jobs" -LE e2e)
