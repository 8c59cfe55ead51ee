#!/usr/bin/env python3
"""Kills the running game without warning, again and again, and checks that nothing a player earned
is lost.

Each round starts `tulvanor --headless --autoplay` on one data folder against the reference server
(build/devserver on a loopback port), sends SIGKILL at a moment of the round's kind, then reads the
stored archive with `--dump-archive` and holds it to what the player had last seen in the game's log
(the autoplay's "pour N done on level L (C coins, K chips)" and "level L won" lines, each written
after the save that keeps it). The next round is the relaunch: it must reach play again and must
start from at least what was stored.

Kinds of moment, in turn:
  launch  a random moment of the first 2.5 s (registration, the archive load, the game scene);
  play    a random moment up to 3 s after the round's first pour;
  save    the instant the game announces its n-th save (a random n), so the kill lands in or right
          after the write.

Figures printed at the end: unreadable archives, relaunches that failed (the game exited on its own)
or stalled (no pour within the limit), won levels, coins and chips lost beyond the pour in flight,
registrations (uids the server handed out), and whether the server's chips equal the stored chips
after a final run that ends normally.

Usage: bench/kill_test.py [--rounds 200] [--build build] [--keep DIR] [--seed N]
Takes about 15 to 25 minutes for 200 rounds; not part of `make test`.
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
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
POUR_RE = re.compile(r"Autoplay: pour \d+ done on level (\d+) \((-?\d+) coins, (-?\d+) chips\)")
WON_RE = re.compile(r"Autoplay: level (\d+) won \((-?\d+) coins, (-?\d+) chips\)")
SAVE_LINE = "存档Save() dataIsNull=False"
PROGRESS_LIMIT = 90.0  # seconds of wall time a relaunch may take to make its first pour


def game_key():
    with open(os.path.join(ROOT, "assets/configs/AndroidSettingsConfig.json")) as f:
        return json.load(f)["network_api_key"]


class Server:
    def __init__(self, build, work):
        conf = os.path.join(work, "server.json")
        with open(conf, "w") as f:
            json.dump({"key": game_key(), "db": os.path.join(work, "server.sqlite")}, f)
        os.chmod(conf, 0o600)
        self.out_path = os.path.join(work, "server.out")
        self.err_path = os.path.join(work, "server.err")
        self.proc = subprocess.Popen([os.path.join(build, "devserver"), "--config", conf, "--port", "0"],
                                     stdout=open(self.out_path, "w"), stderr=open(self.err_path, "w"))
        deadline = time.time() + 20
        self.url = None
        while time.time() < deadline and self.url is None:
            m = re.search(r"127\.0\.0\.1:(\d+)", open(self.out_path).read())
            if m:
                self.url = "http://127.0.0.1:%s/" % m.group(1)
            else:
                time.sleep(0.05)
        if not self.url:
            raise SystemExit("the reference server did not start: " + open(self.err_path).read())

    def log(self):
        return open(self.err_path, encoding="utf-8", errors="replace").read()

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Run:
    """One game process whose log lines are read as they come."""

    def __init__(self, build, data, url, extra):
        args = [os.path.join(build, "tulvanor"), "--headless", "--data-dir", data, "--server", url] + extra
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.lines = []
        self.cond = threading.Condition()
        self.saves = 0
        self.kill_at_save = 0  # kill at this save line (0: not by saves)
        self.killed_in_save = False
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.proc.stderr:
            line = raw.decode("utf-8", errors="replace").rstrip("\n")
            if SAVE_LINE in line:
                self.saves += 1
                if self.kill_at_save and self.saves == self.kill_at_save:
                    # The write follows this line at once: the kill lands in it or right after it.
                    self.proc.send_signal(signal.SIGKILL)
                    self.killed_in_save = True
            with self.cond:
                self.lines.append(line)
                self.cond.notify_all()
        with self.cond:
            self.cond.notify_all()

    def wait_for(self, pred, limit):
        deadline = time.time() + limit
        with self.cond:
            while not pred() and time.time() < deadline:
                if self.proc.poll() is not None and not self.reader.is_alive():
                    break
                self.cond.wait(0.05)
            return pred()

    def first_pour(self):
        return any(POUR_RE.search(l) for l in self.lines)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        self.reader.join(5)


def dump_archive(build, data):
    p = subprocess.run([os.path.join(build, "tulvanor"), "--dump-archive", "--data-dir", data],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    if p.returncode != 0:
        return None, p.stderr.decode(errors="replace")
    try:
        return json.loads(p.stdout.decode()), ""
    except ValueError as e:
        return None, "not JSON: %s" % e


def last_seen(lines):
    """The player's state at the last autoplay line: (level to be played next, coins, chips)."""
    seen = None
    for line in lines:
        m = POUR_RE.search(line)
        if m:
            seen = (int(m.group(1)), int(m.group(2)), int(m.group(3)))
        m = WON_RE.search(line)
        if m:
            seen = (int(m.group(1)) + 1, int(m.group(2)), int(m.group(3)))
    return seen


def first_pour_state(lines):
    for line in lines:
        m = POUR_RE.search(line)
        if m:
            return int(m.group(1)), int(m.group(2)), int(m.group(3))
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--rounds", type=int, default=200)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--keep", help="work folder to use and keep (default: a temporary one, removed)")
    ap.add_argument("--seed", type=int, default=None)
    opts = ap.parse_args()
    rng = random.Random(opts.seed)
    work = opts.keep or tempfile.mkdtemp(prefix="tulvanor-kill-")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    server = Server(opts.build, work)
    print("reference server on %s; data folder %s" % (server.url, data), flush=True)

    figures = dict(rounds=0, kills=0, kills_launch=0, kills_play=0, kills_save=0, kills_in_save=0,
                   unreadable=0, relaunch_failed=0, relaunch_stalled=0, lost_levels=0, lost_coins=0,
                   lost_chips=0, lowered_at_relaunch=0)
    problems = []
    stored = None  # the archive after the previous kill
    ever_stored = False  # an archive was read back after some kill
    kinds = ["launch", "play", "save"]
    start = time.time()
    try:
        for r in range(opts.rounds):
            kind = kinds[r % 3]
            run = Run(opts.build, data, server.url, ["--autoplay", "100000"])
            figures["rounds"] += 1
            if kind == "launch":
                time.sleep(rng.uniform(0.05, 2.5))
            elif kind == "play":
                if not run.wait_for(run.first_pour, PROGRESS_LIMIT):
                    if run.proc.poll() is not None:
                        figures["relaunch_failed"] += 1
                        problems.append("round %d: the game exited with %s before its first pour" %
                                        (r, run.proc.returncode))
                    else:
                        figures["relaunch_stalled"] += 1
                        problems.append("round %d: no pour within %.0f s" % (r, PROGRESS_LIMIT))
                time.sleep(rng.uniform(0, 3.0))
            else:
                run.kill_at_save = rng.randint(1, 40)
                got = run.wait_for(lambda: run.killed_in_save, PROGRESS_LIMIT)
                if not got and run.proc.poll() is None:
                    figures["relaunch_stalled"] += 1
                    problems.append("round %d: save %d never came" % (r, run.kill_at_save))
            exited_alone = run.proc.poll() is not None and not run.killed_in_save
            run.kill()
            if exited_alone:
                figures["relaunch_failed"] += 1
                problems.append("round %d: the game exited on its own (code %s): %s" %
                                (r, run.proc.returncode, run.lines[-3:]))
            else:
                figures["kills"] += 1
                figures["kills_" + kind] += 1
                if run.killed_in_save:
                    figures["kills_in_save"] += 1

            # The relaunch started from at least what the previous kill left stored.
            first = first_pour_state(run.lines)
            if stored is not None and first is not None:
                cur = stored["currencyData"]
                if first[1] < cur["Coin"] or first[2] < cur["Chip"]:
                    figures["lowered_at_relaunch"] += 1
                    problems.append("round %d: relaunch shows %s coins/chips, %s were stored" %
                                    (r, first[1:], (cur["Coin"], cur["Chip"])))

            if any("stored archive could not be read" in l for l in run.lines):
                figures["unreadable"] += 1
                problems.append("round %d: the game could not read the archive the last kill left" % r)
            archive, err = dump_archive(opts.build, data)
            if archive is None:
                if not ever_stored and not err.strip().startswith("not JSON"):
                    stored = None  # killed before the first write to a fresh data folder
                    continue
                figures["unreadable"] += 1
                problems.append("round %d: the archive cannot be read: %s" % (r, err.strip()[:300]))
                stored = None
                continue
            stored = archive
            ever_stored = True
            seen = last_seen(run.lines)
            if seen is not None:
                level = archive["gameLevelData"]["GameLevelId"]
                coins = archive["currencyData"]["Coin"]
                chips = archive["currencyData"]["Chip"]
                if level < seen[0]:
                    figures["lost_levels"] += 1
                    problems.append("round %d: stored level %d, the player was on level %d" % (r, level, seen[0]))
                if coins < seen[1]:
                    figures["lost_coins"] += seen[1] - coins
                    problems.append("round %d: stored %d coins, the player had %d" % (r, coins, seen[1]))
                if chips < seen[2]:
                    figures["lost_chips"] += seen[2] - chips
                    problems.append("round %d: stored %d chips, the player had %d" % (r, chips, seen[2]))
            if (r + 1) % 10 == 0:
                print("%d rounds, %.0f s: %s" % (r + 1, time.time() - start, figures), flush=True)

        # A last run that ends normally: the server must then hold the stored chips.
        final = Run(opts.build, data, server.url, ["--autoplay", "1", "--frames", "100000"])
        final.proc.wait(600)
        final.reader.join(5)
        if final.proc.returncode != 0:
            figures["relaunch_failed"] += 1
            problems.append("final run exited with %s: %s" % (final.proc.returncode, final.lines[-3:]))
        archive, err = dump_archive(opts.build, data)
        log = server.log()
        uids = sorted(set(re.findall(r"uid=(\d+)", log)))
        reports = re.findall(r"plus uid=\d+ reported=\d+ chips=(\d+)", log)
        figures["registrations"] = len(re.findall(r"devserver: setup", log))
        figures["uids"] = len(uids)
        figures["stored_chips"] = archive["currencyData"]["Chip"] if archive else None
        figures["server_chips"] = int(reports[-1]) if reports else None
    finally:
        server.stop()
    figures["seconds"] = round(time.time() - start)
    print(json.dumps(figures, indent=1))
    for p in problems:
        print("  " + p)
    if not opts.keep:
        shutil.rmtree(work, ignore_errors=True)
    bad = (figures["unreadable"] or figures["relaunch_failed"] or figures["relaunch_stalled"] or figures["lost_levels"]
           or figures["lost_coins"] or figures["lost_chips"] or figures["lowered_at_relaunch"] or
           figures.get("uids") != 1 or figures.get("server_chips") != figures.get("stored_chips"))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
