#!/usr/bin/env python3
"""Tries tambrel-server under abuse and prints what held, one table row per trial.

    python3 tools/server_abuse.py build/server/tambrel-server [kills|slow|huge|load|all] [AMOUNT]

kills  SIGKILL the server while 4 clients post 100-event batches to /collect, restart it, and
       check that every acknowledged event is stored exactly once and nothing torn is readable.
slow   64 connections that send a request header a byte every 2 s, then the connectivity probe.
huge   a 100 MB JSON array posted to /collect: answer, time, the server's peak memory, disk.
load   32 clients on /time.php for 15 s (needs wrk).

AMOUNT replaces a trial's first figure (kills, connections, megabytes, clients). Each trial starts
its own server on a free port with a fresh data folder.
"""

import json
import os
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import http.client

BATCH_EVENTS = 100


class Server:
    def __init__(self, program, data):
        self.program = program
        self.data = data
        self.process = None
        self.port = None

    def start(self):
        self.process = subprocess.Popen(
            [self.program, "--port", "0", "--data", self.data, "--fixed-time", "31-12-2026#23:59:59"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        self.port = int(line.split("http://127.0.0.1:")[1].split()[0])
        threading.Thread(target=self._drain, args=(self.process,), daemon=True).start()

    @staticmethod
    def _drain(process):
        for _ in process.stdout:
            pass

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.kill()

    def peak_kib(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def rss_kib(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0


def stored_events(data):
    """Every event readable in the collector's files, and the number of lines that do not read."""
    events, unreadable = [], 0
    for name in sorted(os.listdir(data)):
        if not name.startswith("statistics") or not name.endswith(".jsonl"):
            continue
        with open(os.path.join(data, name), "rb") as stored:
            for line in stored.read().split(b"\n"):
                if not line:
                    continue
                try:
                    record = json.loads(line)
                except ValueError:
                    unreadable += 1
                    continue
                events.extend(record if isinstance(record, list) else [record])
    return events, unreadable


def trial_kills(program, rounds=60):
    data = tempfile.mkdtemp(prefix="abuse-kills-")
    server = Server(program, data)
    acknowledged = set()
    lock = threading.Lock()
    sizes = [1, 7, 40, BATCH_EVENTS]
    for round_no in range(rounds):
        server.start()
        stop = threading.Event()

        def client(number):
            rng = random.Random(round_no * 100 + number)
            batch_no = 0
            while not stop.is_set():
                size = rng.choice(sizes)
                batch = f"{round_no}-{number}-{batch_no}"
                batch_no += 1
                events = [{"batch": batch, "i": i, "size": size, "name": "menu_page", "pad": "x" * rng.randrange(200)}
                          for i in range(size)]
                try:
                    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=10)
                    connection.request("POST", "/collect", json.dumps(events), {"Content-Type": "application/json"})
                    if connection.getresponse().status == 200:
                        with lock:
                            acknowledged.add((batch, size))
                    connection.close()
                except (OSError, http.client.HTTPException):
                    pass

        clients = [threading.Thread(target=client, args=(n,)) for n in range(4)]
        for thread in clients:
            thread.start()
        time.sleep(random.Random(round_no).uniform(0.05, 0.4))
        server.kill()
        stop.set()
        for thread in clients:
            thread.join()
    # One last clean start, so that whatever a start repairs is repaired.
    server.start()
    server.stop()

    events, unreadable = stored_events(data)
    counts = {}
    for event in events:
        key = (event.get("batch"), event.get("size"))
        counts[key] = counts.get(key, 0) + 1
    lost = sum(size - min(counts.get((batch, size), 0), size) for batch, size in acknowledged)
    partial = sum(1 for (batch, size), n in counts.items() if n != size)
    shutil.rmtree(data)
    return (f"| SIGKILL while 4 clients post batches of 1-100 events to /collect | {rounds} kills, "
            f"{len(acknowledged)} acknowledged batches | {lost} acknowledged events lost, {partial} batches "
            f"readable in part, {unreadable} unreadable lines |")


def trial_slow(program, connections=64):
    data = tempfile.mkdtemp(prefix="abuse-slow-")
    server = Server(program, data)
    server.start()
    sockets = []
    for _ in range(connections):
        s = socket.create_connection(("127.0.0.1", server.port))
        s.sendall(b"GET /time.php HTTP/1.1\r\nHost: x\r\n")
        sockets.append(s)
    stop = threading.Event()

    def trickle():
        while not stop.wait(2.0):
            for s in sockets:
                try:
                    s.sendall(b"X")
                except OSError:
                    pass

    threading.Thread(target=trickle, daemon=True).start()
    time.sleep(3.0)
    answered = []
    for _ in range(5):
        started = time.monotonic()
        try:
            connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=5)
            connection.request("GET", "/generate_204")
            status = connection.getresponse().status
            answered.append(f"{status} in {1000 * (time.monotonic() - started):.0f} ms")
        except (OSError, http.client.HTTPException) as error:
            answered.append(f"no answer ({type(error).__name__})")
        time.sleep(1.0)
    stop.set()
    for s in sockets:
        s.close()
    server.stop()
    shutil.rmtree(data)
    return (f"| slow connections (partial headers, a byte every 2 s) | {connections} | probes: "
            f"{', '.join(answered)} |")


def trial_huge(program, megabytes=100):
    data = tempfile.mkdtemp(prefix="abuse-huge-")
    server = Server(program, data)
    server.start()
    before = server.rss_kib()
    event = b'{"name":"menu_page","pad":"' + b"x" * 20 + b'"}'
    count = megabytes * 1000 * 1000 // (len(event) + 1)
    body = b"[" + b",".join([event] * count) + b"]"
    sent = 0
    started = time.monotonic()
    status = "no answer"
    try:
        s = socket.create_connection(("127.0.0.1", server.port))
        s.sendall(b"POST /collect HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                  b"Content-Length: " + str(len(body)).encode() + b"\r\n\r\n")
        s.setblocking(False)
        answer = b""
        while sent < len(body):
            try:
                sent += s.send(body[sent:sent + 65536])
            except BlockingIOError:
                pass
            except OSError:
                break
            try:
                answer += s.recv(65536)
                if b"\r\n" in answer:
                    break
            except BlockingIOError:
                pass
            except OSError:
                break
        s.setblocking(True)
        s.settimeout(60)
        while b"\r\n" not in answer:
            more = s.recv(65536)
            if not more:
                break
            answer += more
        if answer:
            status = answer.split(b"\r\n")[0].decode()
        s.close()
    except OSError as error:
        status = f"error {error}"
    elapsed = time.monotonic() - started
    peak = server.peak_kib()
    server.stop()
    on_disk = sum(os.path.getsize(os.path.join(data, n)) for n in os.listdir(data) if n.startswith("statistics"))
    shutil.rmtree(data)
    return (f"| a {megabytes} MB JSON array to /collect, no login | 1 | {status} after {elapsed:.1f} s, "
            f"{sent / 1e6:.1f} MB of the body sent, server memory {before / 1024:.0f} MB -> peak "
            f"{peak / 1024:.0f} MB, {on_disk / 1e6:.1f} MB on disk |")


def trial_load(program, clients=32, seconds=15):
    if not shutil.which("wrk"):
        return f"| {clients} clients on /time.php | {seconds} s | not tried: wrk is not installed (apt-get install wrk) |"
    data = tempfile.mkdtemp(prefix="abuse-load-")
    server = Server(program, data)
    server.start()
    out = subprocess.run(["wrk", "-t4", f"-c{clients}", f"-d{seconds}s", "--latency",
                          f"http://127.0.0.1:{server.port}/time.php"], capture_output=True, text=True).stdout
    server.stop()
    shutil.rmtree(data)
    percentiles = {}
    requests = "?"
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] in ("50%", "99%"):
            percentiles[parts[0]] = parts[1]
        if "requests in" in line:
            requests = parts[0]
    errors = [line.strip() for line in out.splitlines() if "Socket errors" in line or "Non-2xx" in line]
    return (f"| {clients} clients on /time.php | {seconds} s | {requests} requests, p50 {percentiles.get('50%')}, "
            f"p99 {percentiles.get('99%')}{'; ' + '; '.join(errors) if errors else ''} |")


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = sys.argv[1]
    which = sys.argv[2] if len(sys.argv) > 2 else "all"
    trials = {"kills": trial_kills, "slow": trial_slow, "huge": trial_huge, "load": trial_load}
    for name, trial in trials.items():
        if which in (name, "all"):
            print(trial(program, *map(int, sys.argv[3:])), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
