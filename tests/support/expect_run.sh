#!/usr/bin/env bash
# Runs a program and checks how it ended: its exit code, a pattern its
# output (standard output and error together) must match, and one it must
# not (grep -P patterns; "" for none).
#   expect_run.sh CODE MUST FORBID -- program args...
set -u
want="$1" must="$2" forbid="$3"
shift 4
out="$("$@" 2>&1)"
code=$?
printf '%s\n' "$out" | tail -n 40
fail=0
if [ "$code" != "$want" ]; then
  echo "expect_run: exit code $code, expected $want"
  fail=1
fi
if [ -n "$must" ] && ! printf '%s' "$out" | grep -Pzq -- "$must"; then
  echo "expect_run: output does not match: $must"
  fail=1
fi
if [ -n "$forbid" ] && printf '%s' "$out" | grep -Pzq -- "$forbid"; then
  echo "expect_run: output matches what it must not: $forbid"
  fail=1
fi
exit $fail
