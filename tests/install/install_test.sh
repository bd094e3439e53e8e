#!/bin/sh
# Installs the build into a temporary prefix outside the build tree and runs the installed
# programs from an unrelated working folder, with no TAMBREL_* variable set, as on a player's
# machine: every program answers --help and --version and refuses an unknown option, a short
# headless session finds every packaged file, and the desktop game draws its first frame.
# Usage: install_test.sh CMAKE BUILD_DIR BINDIR VERSION XVFB_RUNNER|-
set -u
cmake=$1
build=$2
bindir=$3
version=$4
xvfb=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "cmake --install"
}
unset TAMBREL_ASSETS TAMBREL_DATA TAMBREL_SERVER
mkdir "$work/elsewhere"
cd "$work/elsewhere" || fail "no working folder"

programs="tambrel-sim tambrel-server"
[ -x "$prefix/$bindir/tambrel" ] && programs="$programs tambrel"
for program in $programs; do
  installed="$prefix/$bindir/$program"
  [ -x "$installed" ] || fail "$program is not installed in $bindir/"
  [ -f "$prefix/share/man/man6/$program.6.gz" ] || fail "$program has no manual page"
  "$installed" --help >"$work/help" 2>&1 || fail "$program --help exits with $?"
  head -n 1 "$work/help" | grep -q "^usage: $program " || fail "$program --help does not start with its usage line"
  [ "$("$installed" --version)" = "$program $version" ] || fail "$program --version is not '$program $version'"
  "$installed" --no-such-option >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "$program --no-such-option exits with $status, not 2"
  grep -q "^usage: $program " "$work/err" || fail "$program --no-such-option does not print the usage line"
  [ -s "$work/out" ] && fail "$program --no-such-option writes to standard output"
done

# Start-up, the menu and a stretch of the run touch the configuration copies, the language
# table, the service addresses and every sound.
cat >"$work/session.txt" <<'SCRIPT'
online off
set DOB_popup int 1
set HelpCompleted str true
launch
wait 4
scene GamePlayScene
wait 2
tap 640 360
wait 8
dump errors
SCRIPT
"$prefix/$bindir/tambrel-sim" --quiet "$work/session.txt" >"$work/session.json" 2>"$work/session.err" ||
  fail "the installed tambrel-sim failed the session: $(cat "$work/session.err")"
tr -d ' \n' <"$work/session.json" | grep -q '^\[\]$' ||
  fail "the installed tambrel-sim logged errors: $(cat "$work/session.json")"

if [ -x "$prefix/$bindir/tambrel" ] && [ "$xvfb" != "-" ]; then
  printf 'set DOB_popup int 1\nset HelpCompleted str true\nlaunch\nwait 30\n' >"$work/first.txt"
  ALSOFT_DRIVERS=null "$xvfb" "$prefix/$bindir/tambrel" --data "$work/data" --script "$work/first.txt" \
    --screenshot "$work/first.png" --after 1 --fixed-step --msaa 0 --stats >"$work/game.out" 2>"$work/game.err" ||
    fail "the installed tambrel failed: $(cat "$work/game.err")"
  grep -q "^first frame: " "$work/game.out" || fail "the installed tambrel drew no frame"
  # The picture is a PNG of the window's size.
  head -c 24 "$work/first.png" | od -An -tx1 | tr -d ' \n' |
    grep -q '^89504e470d0a1a0a0000000d4948445200000500000002d0' || fail "no 1280 x 720 PNG of the first frame"
  grep -q "^error: " "$work/game.err" && fail "the installed tambrel logged errors: $(grep '^error: ' "$work/game.err")"
fi
exit 0
