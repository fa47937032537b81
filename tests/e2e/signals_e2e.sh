#!/usr/bin/env bash
# SIGTERM and SIGHUP, as a logout or a shutdown sends them (run it under xvfb-run): a word added
# through the Add box, with the question before saving on, is saved without a question, and the
# program ends with status 0.
# usage: signals_e2e.sh QUENDREL QUENDREL_CLI HOOK_LIBRARY
quendrel=$1
cli=$2
hook=$3
source "$(dirname "$0")/lib.sh"
e2e_needs
e2e_program "$quendrel" "$cli" "$hook" 'der : the\nHund : dog\n'

for signal in TERM HUP; do
    word="Wort$signal"
    e2e_start
    e2e_click Edit1
    xdotool type --delay 30 "$word : word"
    xdotool key Return
    sleep 0.5
    kill -"$signal" "$pid"
    status=0
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "SIG$signal: the program did not end (a question is open?)"
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status"
    grep -q "^$word : word"$'\r'"\$" "$work/program/newwords.txt" 2>/dev/null ||
        fail "SIG$signal: the added word was not saved"
done
grep -q '^WortTERM : word' "$work/program/newwords.txt" || fail "the first word was lost"
echo "signals: passed"
