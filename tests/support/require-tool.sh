#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# For a test script run by ctest that needs a program scripts/deps.sh installs: when TOOL is
# missing, says so and exits 77 (the test's SKIP_RETURN_CODE) on a developer's machine, or 1 where
# CI is set (CI=true), so that a missing program never passes unseen in continuous integration.
#
# Usage: require-tool.sh TOOL [WHAT]   (WHAT: what the test needed of it, for the message)
tool=$1 what=${2:-$1}
note="$what is missing, and this test needs it (scripts/deps.sh installs $tool)"
case ${CI:-} in
  '' | false | 0)
    echo "SKIPPED: $note; it fails where CI=true" >&2
    exit 77
    ;;
  *)
    echo "FAIL: $note; CI is set, so the test fails" >&2
    exit 1
    ;;
esac
