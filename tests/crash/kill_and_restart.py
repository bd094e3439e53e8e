#!/usr/bin/env python3
"""Kills the headless game at random (seeded) moments while it plays and saves, then starts it
again on the same data folder and checks what the kill left behind:

- the next start opens the settings store and reads the game-data file (nothing set aside as
  damaged, the record loaded);
- progress never goes back: the stored level is at least the highest one the killed run had
  reported (each report comes after the level-complete page wrote it);
- the settings and the game-data record agree: an answered age page ("DOB_popup" = 1) is in
  the record too, with the year chosen;
- no temporary file of an interrupted save is left once the game has started again.

Two kinds of round alternate. A first start (a fresh folder) answers the age page and plays
the tutorial, killed somewhere in it. A run round continues one folder kept across rounds,
with the tutorial done, playing levels with the driver's bot and pausing between them (each
pause saves the record), killed somewhere in it.

    kill_and_restart.py --sim build/app/sim/tambrel-sim [--rounds N] [--seed S] [--keep DIR]

Exit status 0 when every round passed; 1 with the failing round's reason otherwise.
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# Base document without the rate and share prompts, which would stand over the pages.
QUIET_BASE = os.path.join(HERE, "quiet-base.json")
# What a start prints: one dump with the settings and the record.
CHECK_SCRIPT = """online on
launch
wait 1
dump
"""
FIRST_START = """online on
launch
config base {base}
scene GamePlayScene
await LeftArrowClick 5
press LeftArrowClick
await OKClick 10
press OKClick
dump settings
""" + "wait 2\ntap 640 360\n" * 6 + """wait 3
dump settings
"""
# One attempt at the stored level with the bot, then the app sent to the background and back
# a few times (each pause saves the record). Levels 1 to 3 start at once; later ones from the
# run scene's menu.
RUN_LEVEL = """online on
launch
config base {base}
scene GamePlayScene
{start}bot on
wait 40
dump settings
""" + "pause on\npause off\n" * 4
MENU_START = "await MenuStartClick 20\npress MenuStartClick\n"
TEMPORARY = re.compile(r"^\..+\.tmp-\d+-\d+$")


class RoundFailed(Exception):
    pass


def play(sim, data, script, seed, kill_after=None):
    """Runs the script; kills the game kill_after seconds in (None: lets it end). Returns the
    dumps it printed, whether it was killed, and its exit status."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", dir=data, delete=False) as f:
        f.write(script)
        path = f.name
    try:
        game = subprocess.Popen([sim, "--quiet", "--data", data, "--seed", str(seed), path],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        killed = False
        try:
            out, err = game.communicate(timeout=kill_after if kill_after is not None else 600)
        except subprocess.TimeoutExpired:
            game.send_signal(signal.SIGKILL)
            out, err = game.communicate()
            killed = True
    finally:
        os.unlink(path)
    dumps = []
    for line in out.splitlines():
        try:
            dumps.append(json.loads(line))
        except json.JSONDecodeError:
            pass  # the line the kill cut short
    return dumps, killed, game.returncode, err


def settings_of(dump):
    return dump.get("settings", dump)


def check_restart(sim, data, seed, reached_level):
    dumps, _, status, err = play(sim, data, CHECK_SCRIPT, seed)
    if status != 0 or not dumps:
        raise RoundFailed(f"the next start failed (status {status}): {err.strip()[-400:]}")
    state = dumps[-1]
    settings, record = state.get("settings"), state.get("gameData")
    if settings is None:
        raise RoundFailed("the next start has no settings")
    if record is None:
        raise RoundFailed("the next start has no game-data record")
    damaged = [name for name in os.listdir(data) if ".damaged-" in name]
    if damaged:
        raise RoundFailed(f"the game-data file was unreadable and set aside: {damaged}")
    level = settings.get("Levels", 1)
    if level < reached_level:
        raise RoundFailed(f"progress went back: level {level} after the run had reached {reached_level}")
    answered = settings.get("DOB_popup", 0) == 1
    if answered and not (record["mUserDOBYearSaved"] and record["mUserDOBYear"] > 0):
        raise RoundFailed(f"the age page is answered in the settings but not in the record: {record}")
    left = [name for name in os.listdir(data) if TEMPORARY.match(name)]
    if left:
        raise RoundFailed(f"temporary files of killed saves are still there: {left}")
    return level


def highest_level(dumps, floor):
    levels = [settings_of(d).get("Levels", 1) for d in dumps if "Levels" in settings_of(d)]
    return max([floor] + levels)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", required=True, help="the tambrel-sim program")
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="keep the data folders under DIR instead of removing them")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    root = args.keep or tempfile.mkdtemp(prefix="tambrel-crash-")
    os.makedirs(root, exist_ok=True)
    script_first = FIRST_START.format(base=QUIET_BASE)

    def script_run(level):
        return RUN_LEVEL.format(base=QUIET_BASE, start=MENU_START if level > 3 else "")
    # The folder run rounds continue: prepared once by a whole first start. How long each kind
    # of round runs when left alone is measured on the way, so that kills land anywhere in it.
    kept = os.path.join(root, "kept")
    os.makedirs(kept, exist_ok=True)
    start = time.monotonic()
    dumps, _, status, err = play(args.sim, kept, script_first, args.seed)
    first_seconds = time.monotonic() - start
    if status != 0:
        print(f"preparing the kept folder failed (status {status}): {err.strip()[-400:]}", file=sys.stderr)
        return 1
    reached = check_restart(args.sim, kept, args.seed, highest_level(dumps, 1))
    start = time.monotonic()
    dumps, _, status, err = play(args.sim, kept, script_run(reached), args.seed)
    run_seconds = time.monotonic() - start
    if status != 0:
        print(f"a whole run round failed (status {status}): {err.strip()[-400:]}", file=sys.stderr)
        return 1
    reached = check_restart(args.sim, kept, args.seed, highest_level(dumps, reached))

    failures = 0
    orphans = 0
    for n in range(args.rounds):
        seed = rng.randrange(1, 1 << 30)
        first = n % 2 == 0
        data = os.path.join(root, f"first-{n}") if first else kept
        os.makedirs(data, exist_ok=True)
        kill_after = rng.uniform(0.05, first_seconds if first else run_seconds)
        script = script_first if first else script_run(reached)
        dumps, killed, status, err = play(args.sim, data, script, seed, kill_after)
        if not killed and status != 0:
            print(f"round {n}: the game failed before the kill (status {status}): {err.strip()[-400:]}",
                  file=sys.stderr)
            failures += 1
            continue
        orphans += sum(1 for name in os.listdir(data) if TEMPORARY.match(name))
        floor = 1 if first else reached
        try:
            level = check_restart(args.sim, data, seed, highest_level(dumps, floor))
        except RoundFailed as failure:
            print(f"round {n} ({'first start' if first else 'run'}, killed after {kill_after:.2f} s): {failure}",
                  file=sys.stderr)
            failures += 1
            continue
        if not first:
            reached = level
        print(f"round {n}: {'first start' if first else 'run'}, killed after {kill_after:.2f} s"
              f"{'' if killed else ' (ended first)'}, level {level}")
        if first and not args.keep:
            shutil.rmtree(data, ignore_errors=True)

    if not args.keep:
        shutil.rmtree(root, ignore_errors=True)
    print(f"{args.rounds - failures} of {args.rounds} rounds passed; "
          f"{orphans} temporary files left by kills, removed by the next start")
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except RoundFailed as failure:
        print(f"preparing the kept folder: {failure}", file=sys.stderr)
        sys.exit(1)
