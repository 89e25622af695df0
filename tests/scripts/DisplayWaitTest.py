#!/usr/bin/env python3
"""The real display's waits on a program (tests/display/ecran.py): slow is
not hung. A stand-in program answers its probe as the real ones do, late
while it keeps the processor busy (itself or through a program it started),
or never while it sleeps, or ends. Each case says what the wait must give;
the time a program does nothing before it is called hung is one second
here (QUENDEL_DISPLAY_QUIET), so that a busy program answering after three
is waited for, and a sleeping one is given up after one, long before the
whole limit."""

import os
import subprocess
import sys
import tempfile
import time

os.environ["QUENDEL_DISPLAY_QUIET"] = "1"
os.environ["QUENDEL_DISPLAY_BUSY_LIMIT"] = "600"
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "display"))
from ecran import Ecran, Esec, ProgramIncheiat, Progres  # noqa: E402

# The stand-in: waits for the probe's request, then does what it is told
# (busy N: busy N seconds; copil N: a program it started is busy N seconds;
# doarme: sleeps; iese: ends) and answers with a tree holding the request's
# number.
PROGRAM = r'''
import json, os, subprocess, sys, time
dosar, fel, n = sys.argv[1], sys.argv[2], float(sys.argv[3])
cere = os.path.join(dosar, "cere")
while not os.path.exists(cere):
    time.sleep(0.01)
seq = int(open(cere).read())
if fel == "busy":
    capat = time.monotonic() + n
    while time.monotonic() < capat:
        pass
elif fel == "copil":
    subprocess.run([sys.executable, "-c", "import time\nc = time.monotonic() + %f\nwhile time.monotonic() < c: pass" % n])
elif fel == "doarme":
    time.sleep(600)
elif fel == "iese":
    sys.exit(0)
with open(os.path.join(dosar, "t.json"), "w") as f:
    json.dump({"seq": seq, "windows": [], "widgets": [], "cells": []}, f)
os.replace(os.path.join(dosar, "t.json"), os.path.join(dosar, "arbore-%d.json" % os.getpid()))
time.sleep(600)
'''

CAZURI = [
    # what the program does, for how long; what the wait gives
    ("busy", 3, "tree"),
    ("copil", 3, "tree"),
    ("doarme", 0, "hung"),
    ("iese", 0, "ended"),
]


def caz(fel, n):
    with tempfile.TemporaryDirectory() as dosar:
        p = subprocess.Popen([sys.executable, "-c", PROGRAM, dosar, fel, str(n)])
        ecran = Ecran(":0", dosar, dosar)
        inceput = time.monotonic()
        try:
            a = ecran.arbore(p.pid)
            r = "tree" if a.get("seq") == ecran.seq else "wrong tree %r" % a
        except ProgramIncheiat:
            r = "ended"
        except Esec as e:
            r = "hung" if "hung" in str(e) else "failed: %s" % e
        durata = time.monotonic() - inceput
        p.kill()
        p.wait()
        return r, durata, ecran.ocupat


def main():
    esecuri = 0
    for fel, n, asteptat in CAZURI:
        r, durata, ocupat = caz(fel, n)
        ok = r == asteptat
        if ok and asteptat == "tree":
            # The time it was busy is not counted by the waits for a window.
            ok = ocupat >= n - 1
        if ok and asteptat == "hung":
            # Given up after the quiet second or so, not at the whole limit.
            ok = durata < 300
        print("case %s %s: %s after %.1f s (busy time %.1f s)%s" %
              (fel, n, r, durata, ocupat, "" if ok else ", expected %s" % asteptat))
        esecuri += not ok
    # A process tree: the busy grandchild counts for the shell that waits
    # on it; a sleeping one does not.
    for ce, copil, ocupat in (("a busy grandchild", "while kill -0 $PPID 2>/dev/null; do :; done", True),
                              ("a sleeping grandchild", "sleep 600", False)):
        p = subprocess.Popen(["bash", "-c", "bash -c '%s' & wait; exit 0" % copil], start_new_session=True)
        pr = Progres(p.pid)
        capat = time.monotonic() + 5
        while time.monotonic() < capat:
            liniste = pr.liniste()
            time.sleep(0.1)
        os.killpg(p.pid, 9)
        p.wait()
        ok = (liniste < 2.5) == ocupat
        print("%s: quiet for %.1f s%s" % (ce, liniste, "" if ok else ", expected %s" % ("busy" if ocupat else "quiet")))
        esecuri += not ok
    sys.exit(1 if esecuri else 0)


if __name__ == "__main__":
    main()
