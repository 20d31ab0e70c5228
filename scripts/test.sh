#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test without a display; then runs each
# fuzz target for a short fixed time and, when the time left allows, the install and package
# checks (scripts/packagetest.sh) and the test suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
#   JORV_CI_MINUTES      time CI allows in all (default 90)
#   JORV_PACKAGE_MINUTES  what the package checks may take at most (default 10)
#   JORV_SANITIZE_MINUTES what the sanitizer step may take at most (default 45): it is
#                        skipped, with a note, when less than that is left
#   JORV_FUZZ_SECONDS    time per fuzz target (default 30)
#   JORV_QUICK=1         the plain build and tests only
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
ctest --test-dir build --output-on-failure -j"$(nproc)"
echo "plain build and tests: $(((SECONDS - start) / 60)) min"
[ "${JORV_QUICK:-0}" = 1 ] && exit 0

step=$SECONDS
scripts/fuzz.sh "${JORV_FUZZ_SECONDS:-30}"
echo "fuzzing: $(((SECONDS - step) / 60)) min"

left=$(( ${JORV_CI_MINUTES:-90} - (SECONDS - start) / 60 ))
if [ "$left" -ge "${JORV_PACKAGE_MINUTES:-10}" ]; then
  step=$SECONDS
  JORV_NO_BUILD=1 scripts/packagetest.sh
  echo "install and package checks: $(((SECONDS - step) / 60)) min"
else
  echo "package checks skipped: $left min left of the CI time, they may need ${JORV_PACKAGE_MINUTES:-10}"
fi

left=$(( ${JORV_CI_MINUTES:-90} - (SECONDS - start) / 60 ))
if [ "$left" -ge "${JORV_SANITIZE_MINUTES:-45}" ]; then
  step=$SECONDS
  scripts/sanitize.sh
  echo "sanitizer build and tests: $(((SECONDS - step) / 60)) min"
else
  echo "sanitizer step skipped: $left min left of the CI time, it may need ${JORV_SANITIZE_MINUTES:-45}"
fi
echo "all checks: $(((SECONDS - start) / 60)) min"
