#!/usr/bin/env python3
"""The browser game in Debian's headless Chromium: the page loads and draws the run, a tap
switches lanes, and a scripted session reaches the level-complete page whose level a reload
keeps. Each case starts the maker's server with the built page and a Chromium of its own.

    web_tests.py CASE --page build-web --server build/server/tambrel-server [--pictures DIR]
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

# The run's rails, as the run scene's palette colours them.
RAIL = (0x9A, 0xA3, 0xAD)
LOAD_SECONDS = 180
PLAY_SECONDS = 240


class Server:
    """tambrel-server on a free loopback port, serving the page under /play/; its request log
    is kept in a file."""

    def __init__(self, binary, page):
        self.data = tempfile.TemporaryDirectory(prefix="tambrel-web-server-")
        self.log_path = os.path.join(self.data.name, "server.log")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen([binary, "--port", "0", "--page", page, "--data", self.data.name],
                                        stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 30
        match = None
        while not match and time.monotonic() < deadline and self.process.poll() is None:
            time.sleep(0.05)
            match = re.search(r"listening on (http://\S+)", self.requests())
        if not match:
            text = self.requests()
            self.close()
            raise RuntimeError("tambrel-server did not start: " + text)
        self.url = match.group(1)

    def page(self, script):
        return "%s/play/tambrel.html?script=%s" % (self.url, script)

    def requests(self):
        with open(self.log_path) as log:
            return log.read()

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.log.close()
        self.data.cleanup()


def same_hue(colour, want, tolerance):
    top, want_top = max(colour), max(want)
    if top < 20:
        return False
    k = top / want_top
    return all(abs(c - w * k) < tolerance * 255 for c, w in zip(colour, want))


def count(rows, x0, y0, x1, y1, match):
    """Pixels that match in the box given as shares of the picture, y from the top."""
    height, width = len(rows), len(rows[0])
    return sum(1 for y in range(int(y0 * height), int(y1 * height))
               for x in range(int(x0 * width), int(x1 * width)) if match(rows[y][x]))


def dumps(browser, section):
    """Every `dump SECTION` the script printed, oldest first, as JSON."""
    found = []
    for line in browser.console:
        if line.startswith("{"):
            try:
                value = json.loads(line)
            except ValueError:
                continue
            if section in value:
                found.append(value[section])
    return found


def wait_for_end(browser):
    line = browser.wait_for_line(lambda l: l.startswith("tambrel: script "), PLAY_SECONDS)
    assert line == "tambrel: script done", line


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def loads_and_draws_the_run(server, pictures):
    with cdp.Browser(1280, 720) as browser:
        browser.open(server.page("run"))
        first = browser.wait_for_line(lambda l: l.startswith("tambrel: first frame"), LOAD_SECONDS)
        print(first)
        browser.wait_for_line(lambda l: l.startswith("tambrel: picture"), PLAY_SECONDS)
        png = browser.screenshot(os.path.join(pictures, "web_run.png") if pictures else None)
    width, height, rows = cdp.read_png(png)
    check((width, height) == (1280, 720), "picture of %dx%d" % (width, height))
    colours = {(r >> 2, g >> 2, b >> 2) for row in rows[::2] for (r, g, b) in row[::2]}
    check(len(colours) > 800, "the frame is close to empty: %d colours" % len(colours))
    rails = count(rows, 0.3, 0.6, 0.7, 1.0, lambda c: same_hue(c, RAIL, 0.05))
    check(rails > 1500, "no rails in the lower middle: %d pixels" % rails)


def tap_switches_lanes(server, pictures):
    with cdp.Browser(390, 844, scale=2, mobile=True) as browser:
        browser.open(server.page("lanes"))
        browser.wait_for_line(lambda l: l == "tambrel: picture lanes", PLAY_SECONDS)
        before = dumps(browser, "run")[-1]
        check(before["spawnCurvedPath"], "no lane switch offered when the finger comes: %s" % before)
        # A finger in the middle of the screen, as a player taps.
        browser.tap(195, 422, touch=True)
        browser.evaluate("Module._tambrel_resume()")
        wait_for_end(browser)
        after = dumps(browser, "run")[-1]
        check(after["lane"] != before["lane"], "still on the %s lane after the tap" % after["lane"])


def level_complete_is_kept_across_a_reload(server, pictures):
    # A phone-sized page at one pixel per CSS pixel: software WebGL plays the level sooner.
    with cdp.Browser(390, 844, scale=1, mobile=True) as browser:
        browser.open(server.page("level"))
        wait_for_end(browser)
        state = dumps(browser, "run")[-1]
        check(state["levelCompleted"], "the level is not complete: %s" % state)
        reached = dumps(browser, "settings")[-1].get("Levels")
        check(reached == 2, "level %s stored after the first level" % reached)
        # The browser writes IndexedDB on its own time; the page says when it has.
        for _ in range(100):
            if not browser.evaluate("Module.tambrelStorage.pending()"):
                break
            browser.pump(0.1)
        browser.console = []
        browser.open(server.page("keep"))
        wait_for_end(browser)
        kept = dumps(browser, "settings")[-1].get("Levels")
        check(kept == reached, "level %s after the reload, %s before" % (kept, reached))


def press_point(browser, name, height):
    """Where a player's press reaches the control, in CSS pixels (one per drawing pixel here)."""
    browser.evaluate("Module.ccall('tambrel_press_point', null, ['string'], [%s])" % json.dumps(name))
    line = browser.wait_for_line(lambda l: l.startswith("tambrel: press point %s " % name) or
                                 l.startswith("tambrel: no press point for %s:" % name), 10)
    browser.console.remove(line)
    if "no press point" in line:
        return None
    x, y = (float(v) for v in line.split()[-2:])
    return x, height - y


def plays_online_against_the_server(server, pictures):
    # Played by hand, the page asks the server that served it, through the browser's fetch.
    with cdp.Browser(1280, 720) as browser:
        browser.open(server.url + "/play/")
        browser.wait_for_line(lambda l: l == "Download count increased Successfully", LOAD_SECONDS)
        # After the start-up advert, the login page; a guest's login sends statistics.
        for name in ("PrivacyPolicyCheckbox", "UserAgreementCheckbox", "Login_Guest_Click"):
            for _ in range(300):
                at = press_point(browser, name, 720)
                if at:
                    break
                browser.pump(0.1)
            check(at, "no %s to press" % name)
            browser.tap(at[0], at[1], touch=False)
            browser.pump(0.5)
        for _ in range(300):
            if re.search(r"POST /collect 200\b", server.requests()):
                break
            browser.pump(0.1)
    log = server.requests()
    for route in ("/generate_204", "/time.php", "/config/common.json", "/config/base.json",
                  "/gamedownload/installcount.php"):
        check(re.search(r"GET %s 20[04]\b" % re.escape(route), log),
              "the page did not ask the server for %s:\n%s" % (route, log[-1500:]))
    check(re.search(r"POST /collect 200\b", log), "no statistics reached the collector:\n" + log[-1500:])


def docs_pictures(server, pictures):
    """Not a test: the pictures of docs/web.md, a desktop browser's and an upright phone's."""
    for width, height, scale, mobile in ((1280, 720, 1, False), (390, 844, 2, True)):
        with cdp.Browser(width, height, scale=scale, mobile=mobile) as browser:
            browser.open(server.page("run"))
            browser.wait_for_line(lambda l: l.startswith("tambrel: picture"), PLAY_SECONDS)
            browser.screenshot(os.path.join(pictures, "web_run_%dx%d.png" % (width, height)), (width, height))


CASES = {f.__name__: f for f in (loads_and_draws_the_run, tap_switches_lanes, level_complete_is_kept_across_a_reload,
                                 plays_online_against_the_server)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES) + ["docs_pictures"])
    parser.add_argument("--page", required=True, help="the built page folder (build-web)")
    parser.add_argument("--server", required=True, help="the tambrel-server program")
    parser.add_argument("--pictures", help="keep the pictures taken in this folder")
    args = parser.parse_args()
    if not cdp.find_chromium():
        print("chromium is not installed")
        return 1
    server = Server(args.server, os.path.abspath(args.page))
    try:
        CASES.get(args.case, docs_pictures)(server, args.pictures)
    finally:
        server.close()
    print("ok:", args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
