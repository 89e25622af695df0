#!/usr/bin/env python3
"""The real-display road: the built zev and ravenel on an X server with a
window manager, driven by real key and mouse events, the way an accountant
runs a month. Started by scripts/display-test.sh; see there."""

import argparse
import csv
import io
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ecran import (INALTIME, LATIME, LINISTE, DrumOprit, Ecran, Esec, ProgramIncheiat, Progres, celule,  # noqa: E402
                   elemente, ferestre, litere_romanesti, ruleaza, stare_la_iesire)

SURSE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# Windows of the programs that carry a message or a question.
CLASE_MESAJ = ("foundation::TForm20", "QMessageBox")
DEMO = "C:\\Quendel\\Demo\\"
# The autosave's notice and its sliding marker, which crosses the screen's
# right edge by design: windows of a moment, not looked at.
FERESTRE_TRECATOARE = ("shell::TForm35", "shell::TForm36")

# Checks that fail because of a fault known and reported elsewhere: printed
# on every run, they do not fail the stage. Keep this empty whenever possible:
# an entry goes as soon as its fault is mended.
BUTOANE_ENGLEZESTI = {"Yes", "No", "Cancel", "Help", "Abort", "Retry", "Ignore", "Close"}
TITLURI_ENGLEZESTI = {"Confirm", "Information", "Error", "Warning"}

DEFECTE_CUNOSCUTE: dict = {}

class Drum:
    def __init__(self, args):
        self.args = args
        self.esecuri = []
        self.cunoscute = []
        self.cunoscute_chei = set()
        self.vazute = {}  # window id -> (title, first geometry)
        # Windows seen by the programs that ended: the X server gives their
        # ids to the next program's windows.
        self.vazute_inainte = 0
        self.build = os.path.abspath(args.build)
        self.surse = SURSE
        self.poze = os.path.abspath(args.poze)
        self.radacina = tempfile.mkdtemp(prefix="quendel-ecran-")
        self.sonda = os.path.join(self.radacina, "sonda")
        self.pdf = os.path.join(self.radacina, "pdf")
        os.makedirs(self.sonda)
        os.makedirs(self.pdf)
        self.procese = []
        self.loc = "start"
        self.start = time.monotonic()

    # --- reporting ----------------------------------------------------------
    def jurnal(self, text):
        print("display: [%3.0f s] %s" % (time.monotonic() - self.start, text), flush=True)

    def verifica(self, cond, ce, cheie=None):
        """A check: on failure one line says what and where; the road goes on."""
        if cond:
            return True
        if cheie and cheie in DEFECTE_CUNOSCUTE:
            linie = "KNOWN FAULT: %s [%s] (%s)" % (ce, self.loc, DEFECTE_CUNOSCUTE[cheie])
            self.cunoscute.append(linie)
            self.cunoscute_chei.add(cheie)
            print(linie, flush=True)
            return False
        linie = "FAIL [%s]: %s" % (self.loc, ce)
        self.esecuri.append(linie)
        print("%s (at %.0f s)" % (linie, time.monotonic() - self.start), flush=True)
        try:
            self.ecran.poza("esec")
        except Exception:  # noqa: BLE001 - a screenshot must not hide the failure
            pass
        return False

    def trebuie(self, cond, ce):
        """A check the road cannot go on without."""
        if not cond:
            raise Esec(ce)

    # --- the X server ---------------------------------------------------------
    def porneste_x(self):
        # No auto-repeat: on a loaded machine a key held a moment between its
        # press and release events must not type twice. No reset: the server
        # otherwise resets when its last client leaves, and the window manager
        # that connects just after the readiness check's client left can find
        # it closed ("Failed to open the display").
        if self.args.display:
            display = self.args.display
            self.xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % (LATIME, INALTIME),
                                          "-nolisten", "tcp", "-r", "-noreset"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        else:
            # The server picks a free display number and writes it to the pipe.
            r, w = os.pipe()
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (LATIME, INALTIME),
                                          "-nolisten", "tcp", "-r", "-noreset"], pass_fds=(w,),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(w)
            with os.fdopen(r) as f:
                nr = f.readline().strip()
            if not nr:
                raise Esec("Xvfb did not start")
            display = ":" + nr
        self.procese.append(self.xvfb)
        self.ecran = Ecran(display, self.sonda, self.poze)
        env = dict(os.environ, DISPLAY=display)
        progres = Progres(self.xvfb.pid)
        while subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode != 0:
            motiv = progres.blocat("the X server %s did not start" % display)
            if motiv or self.xvfb.poll() is not None:
                raise Esec(motiv or "the X server %s ended (status %s)" % (display, self.xvfb.returncode))
            time.sleep(0.1)
        self.porneste_wm(env, display)
        litere_romanesti(display)
        self.jurnal("X server %s with openbox" % display)

    def porneste_wm(self, env, display):
        """Starts openbox on the display and waits until it manages the root
        window. A manager that ends before that is started again, twice at
        most; what it wrote is shown."""
        jurnal_wm = os.path.join(self.radacina, "openbox.log")
        for _ in range(3):
            with open(jurnal_wm, "ab") as iesire:
                self.wm = subprocess.Popen(["openbox"], env=env, stdout=iesire, stderr=subprocess.STDOUT)
            self.procese.append(self.wm)
            # A loaded machine (a build beside, two cores) starts it slowly:
            # waited for while it does something.
            progres = Progres(self.wm.pid)
            motiv = None
            while "window id" not in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                                    capture_output=True, text=True).stdout:
                if self.xvfb.poll() is not None:
                    raise Esec("the X server %s ended (status %s)" % (display, self.xvfb.returncode))
                motiv = progres.blocat("did not start")
                if self.wm.poll() is not None or motiv:
                    break
                time.sleep(0.1)
            else:
                return
            stare = self.wm.poll()
            with open(jurnal_wm, errors="replace") as f:
                scris = f.read().strip()
            self.jurnal("the window manager on %s %s; its output: %s" %
                        (display, "ended with status %s" % stare if stare is not None else motiv,
                         scris or "(none)"))
            if stare is None:
                self.wm.kill()
                self.wm.wait()
        raise Esec("the window manager did not start on %s in three tries" % display)

    def env_program(self):
        e = dict(os.environ)
        for k in ("QUENDEL_HEADLESS", "QUENDEL_ANSWERS", "QUENDEL_MENU_MS", "QT_QPA_PLATFORM"):
            e.pop(k, None)
        e.update(DISPLAY=self.ecran.display, QT_QPA_PLATFORM="xcb", QUENDEL_ROOT=self.radacina,
                 QUENDEL_PDF=self.pdf, QUENDEL_NO_BUILD="1", BUILD_DIR=self.build, QUENDEL_SONDA=self.sonda,
                 QT_PLUGIN_PATH=os.path.join(self.build, "tools", "display", "plugins"),
                 QT_QPA_GENERIC_PLUGINS="quendelsonda", LC_ALL="C.UTF-8")
        return e

    # --- programs ----------------------------------------------------------------
    def porneste(self, nume, comanda, env=None):
        err = open(os.path.join(self.radacina, nume + ".err"), "w")
        p = subprocess.Popen(comanda, cwd=SURSE, env=env or self.env_program(), stdout=err, stderr=err)
        p.nume = nume
        p.err = err.name
        self.procese.append(p)
        return p

    def arbore(self, p, rabdare=None):
        """The program's tree (see Ecran.arbore); with rabdare, None when
        the probe gave no answer in that many seconds."""
        try:
            if p.poll() is not None:
                raise ProgramIncheiat()
            a = self.ecran.arbore(p.pid, rabdare)
        except ProgramIncheiat:
            p.wait()
            raise Esec("%s ended (status %s) while the road waited for it; its output:\n%s" %
                       (p.nume, p.returncode, self.iesire(p)[-3000:]))
        if a is None:
            return None
        # Every window the program opens is looked at, the road's or not.
        for f in ferestre(a):
            if int(f["wid"]) not in self.vazute and f["cls"] not in FERESTRE_TRECATOARE:
                self.fereastra_noua(f, re.sub(r"[^a-z0-9]+", "-", (f["title"] or f["cls"]).lower()).strip("-"))
        return a

    def sfarsitul(self, p, ce, intrebare=None):
        """Waits for the end of a program told to end, while it keeps doing
        something (saving, ending, checking its leaks): slow is not hung.
        While its probe still answers, a question it shows on the way is
        given to intrebare(tree, message). Its exit status, the tracer's
        death read as the clean end it followed."""
        inceput = time.monotonic()
        progres = Progres(p.pid)
        # Since when its probe answers at once with no question: the
        # program idles in its event loop, not ending (the probe's own work
        # is no progress).
        deschis = None
        while True:
            try:
                stare = p.wait(0.5)
                break
            except subprocess.TimeoutExpired:
                pass
            if intrebare and not self.ecran.iesit(p.pid):
                try:
                    a = self.ecran.arbore(p.pid, rabdare=2)
                except ProgramIncheiat:
                    continue
                m = self.mesaje_deschise(a) if a else None
                if m:
                    intrebare(a, m[0])
                    progres = Progres(p.pid)
                    deschis = None
                    continue
                if a is None:
                    deschis = None
                elif deschis is None:
                    deschis = time.monotonic()
                elif time.monotonic() - deschis > LINISTE:
                    raise Esec("%s: still open and idle %.0f s later" % (ce, time.monotonic() - deschis))
            motiv = progres.blocat("%s did not end" % ce)
            if motiv:
                raise Esec(motiv)
        self.jurnal("%s ended in %.1f s (status %s)" % (ce, time.monotonic() - inceput, stare))
        return stare_la_iesire(p.pid, stare)

    def iesire(self, p):
        with open(p.err, errors="replace") as f:
            return f.read()

    def mesaje_deschise(self, a):
        r = []
        for f in ferestre(a):
            if f["cls"] in CLASE_MESAJ:
                text = "\n".join(e["text"] for e in elemente(a, win=f["idx"], cls="QLabel") if e["text"])
                r.append(dict(f, text=text))
        return r

    def asteapta(self, p, cond, ce, timp=60, mesaj_permis=False):
        """Polls the program's probe until cond(tree) gives something; a
        message window that shows up meanwhile is an unexpected message."""
        termen = self.ecran.termen(timp)
        while True:
            a = self.arbore(p)
            r = cond(a)
            if r:
                return a, r
            if not mesaj_permis:
                for m in self.mesaje_deschise(a):
                    self.fereastra_noua(m, "mesaj-neasteptat")
                    raise Esec("unexpected message %r (%s) while waiting for %s" % (m["text"], m["title"], ce))
            if termen.trecut():
                self.ecran.poza("asteptare")
                titluri = ["%s (%s)" % (f["title"], f["cls"]) for f in a["windows"]]
                raise Esec("%s did not come within %d s of the program's idle time, %.0f s in all (windows: %s)" %
                           (ce, timp, time.monotonic() - termen.inceput, titluri))
            time.sleep(0.1)

    def cand(self, p, cond, timp=15):
        """The tree once cond(tree) gives something, and that something; or,
        when it does not come in time, the tree as it is and None (the
        caller's check then says what it shows). What keys change is drawn
        as the program takes them: on a loaded machine a moment after they
        were sent."""
        termen = self.ecran.termen(timp)
        while True:
            a = self.arbore(p)
            r = cond(a)
            if r or termen.trecut():
                return a, r
            time.sleep(0.1)

    def fereastra_noua(self, f, nume, poza=False):
        """A window seen for the first time: on the screen, its screenshot
        kept (with poza also when seen before, under this name)."""
        wid = int(f["wid"])
        inceput = time.monotonic()
        if wid in self.vazute:
            if poza:
                self.ecran.decupeaza(self.vazute[wid][2], nume, self.vazute[wid][1])
                self.ecran.ocupat += time.monotonic() - inceput
            return
        g = self.geometrie_stabila(wid)
        self.vazute[wid] = (f["title"], g, self.ecran.poza(nume, g))
        # The road's own time, which no wait for a window counts.
        self.ecran.ocupat += time.monotonic() - inceput
        if g is None:
            self.verifica(False, "window %r is not viewable on the X display" % f["title"])
            return
        x, y, w, h = g
        self.verifica(x >= 0 and y >= 0 and x + w <= LATIME and y + h <= INALTIME,
                      "window %r (%dx%d at %d,%d, frame included) does not fit the %dx%d screen" %
                      (f["title"], w, h, x, y, LATIME, INALTIME), cheie="incape:" + f["title"])

    def geometrie_stabila(self, wid, timp=5):
        """The window's frame once the window manager has placed it: its
        frame's extents set (on a loaded machine a window is first seen
        before its frame, a title bar's height away; a popup gets none),
        then two readings alike, 100 ms apart, or the last one at the
        deadline."""
        termen = time.monotonic() + timp
        # A popup (a menu, a list, a tip) gets no frame: not waited for. A
        # window of no known type is given 1.5 s; a normal window or a
        # dialog always gets its frame, and on a loaded machine the window
        # manager may take longer to put it: it is waited for up to 10 s, so
        # that the place first recorded is the framed one.
        inceput = time.monotonic()
        while True:
            r = subprocess.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", "_NET_WM_WINDOW_TYPE"],
                               env=self.ecran.env, capture_output=True, text=True)
            if re.search(r"_(MENU|COMBO|TOOLTIP|POPUP)", r.stdout):
                break
            # The extents are set a moment before the window manager puts
            # the window in its frame: framed once its parent is no longer
            # the root window.
            if re.search(r"=\s*\d+,", r.stdout):
                t = subprocess.run(["xwininfo", "-id", str(wid), "-tree"], env=self.ecran.env,
                                   capture_output=True, text=True)
                if t.returncode != 0 or "Parent window id:" not in t.stdout or \
                        "(the root window)" not in t.stdout.split("Parent window id:", 1)[1].split("\n", 1)[0]:
                    break
            cu_cadru = re.search(r"_NET_WM_WINDOW_TYPE_(NORMAL|DIALOG)", r.stdout)
            if time.monotonic() - inceput > (10 if cu_cadru else 1.5):
                break
            time.sleep(0.05)
        termen = max(termen, time.monotonic() + 1)
        g = self.ecran.geometrie(wid)
        while time.monotonic() < termen:
            time.sleep(0.1)
            g2 = self.ecran.geometrie(wid)
            if g2 == g and g is not None:
                return g
            g = g2
        return g

    def cadru_pus(self, p, f, timp=10):
        """A window shown again stands framed by the window manager (its
        frame's extents set) before the road clicks in it, as it does before
        a person can: a window hidden again before its frame came keeps no
        frame to come back to. Then the program has taken the news."""
        wid = int(f["wid"])
        termen = time.monotonic() + timp
        # A popup (a menu, a list) gets no frame: its wait is short.
        cadru = time.monotonic() + 1.5
        while time.monotonic() < cadru:
            r = subprocess.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"], env=self.ecran.env,
                               capture_output=True, text=True)
            if re.search(r"=\s*\d+,", r.stdout) and self.ecran.geometrie(wid):
                break
            time.sleep(0.05)
        self.arbore(p)

    def aceeasi_marime(self, f, cand):
        """The window kept the size it had when it was first seen."""
        wid = int(f["wid"])
        if wid not in self.vazute:
            return
        titlu, g0, _ = self.vazute[wid]
        # Read once the window manager has framed it again: a window shown
        # again is mapped a moment before its frame comes back, and a look
        # in between sees it a border and a title bar away from where it
        # stands.
        g = self.geometrie_stabila(wid)
        if g0 is None or g is None:
            return
        self.verifica(g[2:] == g0[2:], "window %r changed its size %s: %dx%d, then %dx%d" %
                      (titlu, cand, g0[2], g0[3], g[2], g[3]), cheie="marime:" + titlu)
        # And its place: a window shown again after it gave way to another
        # stands where it stood.
        self.verifica(g[:2] == g0[:2], "window %r moved %s: from %d,%d to %d,%d" %
                      (titlu, cand, g0[0], g0[1], g[0], g[1]), cheie="loc:" + titlu)

    def fereastra(self, p, titlu_re, nume, timp=60, cls=None):
        def gasit(a):
            f = ferestre(a, titlu_re, cls)
            return f[-1] if f else None
        a, f = self.asteapta(p, gasit, "the window %r" % titlu_re, timp)
        self.fereastra_noua(f, nume, poza=True)
        a = self.arbore(p)
        self.intregi(a, f)
        return a, f

    def intregi(self, a, f):
        """No button or label of the window is cut off by the window's or a
        panel's edge (the probe marks them)."""
        i = self.index(a, f)
        if i is None:
            return
        taiate = ["%s %r" % (e["cls"], e["text"]) for e in elemente(a, win=i) if e.get("cut")]
        self.verifica(not taiate, "window %r cuts off %s" % (f["title"], ", ".join(taiate[:6])),
                      cheie="taiat:" + f["title"])
        engleza = sorted({e["text"] for e in elemente(a, win=i, cls="QPushButton")} & BUTOANE_ENGLEZESTI)
        self.verifica(not engleza, "window %r shows English buttons %s" % (f["title"], engleza))

    def mesaj(self, p, text_re, buton, nume, timp=60, tasta=None):
        """A message or question shown as a window that waits: its text, its
        screenshot, then the answer clicked by its button's caption."""
        def gasit(a):
            for m in self.mesaje_deschise(a):
                if re.search(text_re, m["text"], re.S):
                    return m
            return None
        a, m = self.asteapta(p, gasit, "the message %r" % text_re, timp, mesaj_permis=True)
        self.fereastra_noua(m, nume, poza=True)
        # It waits: still there after its screenshot, and not written out.
        a = self.arbore(p)
        self.intregi(a, m)
        self.verifica(any(f["wid"] == m["wid"] for f in a["windows"]),
                      "the message %r closed before it was answered" % m["text"])
        butoane = [e for e in elemente(a, win=self.index(a, m), cls="QPushButton")]
        # What the accountant reads is Romanian, with no blank left by a
        # stray line break at the start of a line.
        engleza = sorted({e["text"] for e in butoane} & BUTOANE_ENGLEZESTI)
        self.verifica(not engleza, "the message %r shows English buttons %s" % (m["text"], engleza))
        self.verifica(m["title"] not in TITLURI_ENGLEZESTI, "the message %r has the English title %r" %
                      (m["text"], m["title"]))
        self.verifica(not any(l.startswith((" ", "\r")) and l.strip() for l in m["text"].split("\n")),
                      "a line of the message %r starts with a blank" % m["text"])
        b = [e for e in butoane if e["text"] == buton]
        self.trebuie(b, "the message %r has no button %r" % (m["text"], buton))
        if tasta:
            # Answered from the keyboard: its default button takes the key.
            self.ecran.taste(tasta)
        else:
            self.ecran.clic_pe(b[0])
        self.asteapta(p, lambda a: not any(f["wid"] == m["wid"] for f in a["windows"]),
                      "the message %r to close after %r" % (m["text"], buton), 20, mesaj_permis=True)
        return m["text"]

    @staticmethod
    def index(a, f):
        for i, g in enumerate(a["windows"]):
            if g["wid"] == f["wid"]:
                return i
        return None

    def element(self, a, f, **crit):
        e = elemente(a, win=self.index(a, f), **crit)
        self.trebuie(e, "no widget %s in the window %r" % (crit, f["title"]))
        return e[0]

    def apasa(self, p, f, rezerva=None, **crit):
        """A click on the middle of a widget. One whose middle lies outside
        the screen cannot be clicked: that fails a check, and rezerva (keys,
        say) stands in for the click when given, else the road stops."""
        a = self.arbore(p)
        e = self.element(a, f, **crit)
        x, y = e["x"] + e["w"] // 2, e["y"] + e["h"] // 2
        if not (0 <= x < LATIME and 0 <= y < INALTIME):
            self.verifica(False, "%s %r of the window %r lies outside the screen, at %d,%d" %
                          (e["cls"], e["text"] or e["name"], f["title"], x, y), cheie="afara:" + f["title"])
            self.trebuie(rezerva, "the road needs that widget")
            rezerva()
            return e
        self.ecran.clic_pe(e)
        return e

    def inchide_cu_taste(self, f):
        """What a user does when the window's own button is out of reach."""
        self.ecran.activeaza(f["wid"])
        self.ecran.taste("alt+F4")

    def inchisa(self, p, f, ce, timp=30):
        self.asteapta(p, lambda a: not any(g["wid"] == f["wid"] for g in a["windows"]), ce, timp)

    def ferestre_vii(self, a):
        """The windows a user can work in: no menu, tooltip or passing notice."""
        return [f for f in ferestre(a) if f["cls"] not in ("QMenu", "QTipLabel", "QComboBoxPrivateContainer")
                and f["cls"] not in FERESTRE_TRECATOARE]

    def escape(self, p, f, ce, timp=3):
        """Escape pressed in a window: whether it closes or stays, a window
        must be left on the screen (a dead end otherwise: the program runs on,
        unreachable). Answers whether the window closed; a question it asks
        on the way is answered by Escape too (which keeps what is open)."""
        self.ecran.activeaza(f["wid"])
        self.ecran.taste("Escape")
        inchisa = False
        termen = self.ecran.termen(timp)
        while not termen.trecut():
            a = self.arbore(p)
            if not any(g["wid"] == f["wid"] for g in a["windows"]):
                inchisa = True
                break
            m = self.mesaje_deschise(a)
            if m:
                self.jurnal("Escape in %s asks %r; Escape again" % (ce, m[0]["text"]))
                self.ecran.activeaza(m[0]["wid"])
                self.ecran.taste("Escape")
            time.sleep(0.1)
        # The window that gave way comes back at once: polled a moment.
        termen = self.ecran.termen(5)
        while True:
            a = self.arbore(p)
            vii = self.ferestre_vii(a)
            if vii or termen.trecut():
                break
            time.sleep(0.1)
        self.jurnal("Escape in %s: %s; on the screen: %s" % (ce, "closed" if inchisa else "stays",
                                                             [g["title"] for g in vii]))
        if not self.verifica(vii, "Escape in %s left no window on the screen: the program runs on, unreachable" % ce):
            raise Esec("no window left to go on with after Escape in %s" % ce)
        return inchisa

    def cale_nativa(self, cale):
        """A path a message names, on this machine: a drive path below the
        programs' root (letter case ignored, as the programs find files), or
        a native path as it is."""
        m = re.match(r"^([A-Za-z]):[\\/](.*)$", cale)
        if not m:
            return cale
        acum = os.path.join(self.radacina, m.group(1).lower())
        for parte in [x for x in re.split(r"[\\/]", m.group(2)) if x]:
            gasit = None
            if os.path.isdir(acum):
                gasit = next((n for n in os.listdir(acum) if n.lower() == parte.lower()), None)
            acum = os.path.join(acum, gasit or parte)
        return acum

    def fisierul_numit_exista(self, text, ce):
        """The file a print's message names exists (no "..._1.pdf" written
        while the message names "....pdf")."""
        numite = re.findall(r"((?:[A-Za-z]:\\|/)[^\r\n\"]*?\.(?:pdf|PDF|txt|TXT))", text)
        if not numite:
            return
        for n in numite:
            self.verifica(os.path.isfile(self.cale_nativa(n)), "the message at the end of %s names %r, which does not "
                          "exist (%s)" % (ce, n, self.cale_nativa(n)), cheie="fisier-numit")

    def pdfuri(self):
        return set(os.listdir(self.pdf))

    def pdf_nou(self, inainte, ce):
        noi = sorted(self.pdfuri() - inainte)
        self.verifica(noi, "%s printed no PDF file into QUENDEL_PDF" % ce)
        return [os.path.join(self.pdf, n) for n in noi]

    def verifica_pdf(self, fisier, ce, cifre=(), poza=None):
        """A4 pages, every word inside its page, and the figures found; with
        poza, the first page kept as a picture of that name."""
        if poza:
            subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", fisier,
                            os.path.join(self.poze, poza)], capture_output=True)
        info = subprocess.run(["pdfinfo", "-f", "1", "-l", "999", fisier], capture_output=True, text=True).stdout
        altele = []
        for m in re.finditer(r"Page\s+(\d+) size:\s*([\d.]+) x ([\d.]+)", info):
            w, h = float(m.group(2)), float(m.group(3))
            if not ((abs(w - 595) <= 1.5 and abs(h - 842) <= 1.5) or (abs(w - 842) <= 1.5 and abs(h - 595) <= 1.5)):
                altele.append("page %s is %gx%g pt" % (m.group(1), w, h))
        self.verifica(not altele, "%s: %s is not A4 (595x842 or 842x595 pt): %s" %
                      (ce, os.path.basename(fisier), "; ".join(altele[:3])), cheie="a4:" + ce)
        box = subprocess.run(["pdftotext", "-bbox", fisier, "-"], capture_output=True, text=True).stdout
        afara = []
        pagina = 0
        pw = ph = 0.0
        for linie in box.splitlines():
            m = re.search(r'<page width="([\d.]+)" height="([\d.]+)"', linie)
            if m:
                pagina += 1
                pw, ph = float(m.group(1)), float(m.group(2))
                continue
            m = re.search(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*)</word>',
                          linie)
            if m:
                x0, y0, x1, y1 = map(float, m.groups()[:4])
                if x0 < -0.5 or y0 < -0.5 or x1 > pw + 0.5 or y1 > ph + 0.5:
                    afara.append("page %d: %r at %.0f,%.0f-%.0f,%.0f" % (pagina, m.group(5), x0, y0, x1, y1))
        self.verifica(not afara, "%s: %d words lie outside the page of %s, e.g. %s" %
                      (ce, len(afara), os.path.basename(fisier), "; ".join(afara[:5])), cheie="pagina:" + ce)
        text = subprocess.run(["pdftotext", "-layout", fisier, "-"], capture_output=True, text=True).stdout
        lipsa = [c for c in cifre if c not in text]
        self.verifica(not lipsa, "%s: %s lacks %d of its %d figures, e.g. %s" %
                      (ce, os.path.basename(fisier), len(lipsa), len(cifre), lipsa[:5]), cheie="cifre:" + ce)
        return text

    def tipareste_previzualizarea(self, p, ce, cifre, poza, nume, titlu=r"^Vizualizare raport$"):
        """The preview's Tipareste, the print dialog's PDF entry, the message
        naming the file (which exists), the PDF looked at, the preview closed.
        The PDF files written."""
        d = self
        a, v = d.fereastra(p, titlu, nume, timp=60, cls="foundation::TVizualizareRaport")
        butoane = sorted(elemente(a, win=d.index(a, v), cls="foundation::TNiceButton"), key=lambda e: (e["y"], e["x"]))
        d.trebuie(butoane, "the preview has no buttons")
        inainte = d.pdfuri()
        d.ecran.clic_pe(butoane[0])  # "Tipareste", the first of the top row
        a, t = d.fereastra(p, r"^Imprimare raport$", nume + "-imprimare")
        pdf = [c for c in celule(a, "QListWidget", d.index(a, t)) if c["h"] > 0]
        d.trebuie(pdf, "the print dialog lists no printer and no PDF entry")
        d.ecran.clic_pe(pdf[-1])
        d.apasa(p, t, cls="QPushButton", text="OK")
        text = None
        try:
            def gasit(a):
                m = d.mesaje_deschise(a)
                return m[0] if m else None
            a, m = d.asteapta(p, gasit, "the message at the end of the print of %s" % ce, 120, mesaj_permis=True)
            text = m["text"]
        except Esec:
            d.verifica(False, "the print of %s ended with no message naming the printer or the PDF file" % ce,
                       cheie="mesaj-tiparire")
        noi = d.pdf_nou(inainte, "the print of %s" % ce)
        if text is not None:
            d.verifica(any(os.path.splitext(os.path.basename(n))[0] in text for n in noi) or "imprimant" in text,
                       "the message at the end of the print of %s, %r, names neither the printer nor the PDF "
                       "file %s" % (ce, text, [os.path.basename(n) for n in noi]), cheie="mesaj-tiparire")
            d.fisierul_numit_exista(text, "the print of %s" % ce)
            # Answered with Enter, as an accountant does: the key's release
            # must not print the form again from the preview behind.
            d.mesaj(p, re.escape(text[:30]), "OK", nume + "-mesaj", tasta="Return")
            d.arbore(p)
            a = d.arbore(p)
            d.verifica(not ferestre(a, r"^Imprimare raport$"),
                       "the Enter that closed the print's message opened the print dialog again")
        for fis in noi:
            d.verifica_pdf(fis, ce, cifre, poza=poza)
        a = d.arbore(p)
        v2 = [f for f in ferestre(a, cls="foundation::TVizualizareRaport") if f["wid"] == v["wid"]]
        if v2:
            butoane = sorted(elemente(a, win=v2[0]["idx"], cls="foundation::TNiceButton"), key=lambda e: (e["y"], e["x"]))
            d.ecran.clic_pe(butoane[-1])  # "Exit", the last of the bottom row
            d.inchisa(p, v2[0], "the preview to close on Exit")
        return noi

    def zev_stat(self):
        env = dict(os.environ, QUENDEL_ROOT=self.radacina, QUENDEL_HEADLESS="1")
        r = ruleaza([os.path.join(self.build, "tools", "stat", "zev_stat"), DEMO], env)
        self.trebuie(r.returncode == 0, "zev_stat failed: %s" % r.stderr[-2000:])
        rows = list(csv.reader(io.StringIO(r.stdout), delimiter=";"))
        return rows[0], {row[0]: row for row in rows[1:] if row}

    # --- the road -------------------------------------------------------------
    def ruleaza(self):
        import drum_primarie
        import drum_ravenel
        import drum_zev
        try:
            self.porneste_x()
            parti = [drum_zev.Zev(self), drum_primarie.Primarie(self), drum_ravenel.Ravenel(self)]
            if self.args.doar:
                parti = [x for x in parti if type(x).__name__.lower() == self.args.doar]
            for parte in parti:
                try:
                    parte.ruleaza()
                except DrumOprit as e:
                    self.jurnal("the rest of %s's road is left out: %s" % (type(parte).__name__.lower(), e))
                except Esec as e:
                    self.verifica(False, "the road stopped: %s" % e)
                except Exception:  # noqa: BLE001
                    self.verifica(False, "the driver failed:\n" + traceback.format_exc())
                finally:
                    try:
                        parte.opreste()
                    except Exception:  # noqa: BLE001
                        self.verifica(False, "ending the program failed:\n" + traceback.format_exc())
                    self.vazute_inainte += len(self.vazute)
                    self.vazute = {}
        finally:
            for p in reversed(self.procese):
                if p.poll() is None:
                    p.terminate()
                    try:
                        p.wait(5)
                    except subprocess.TimeoutExpired:
                        p.kill()
        self.jurnal("%d windows seen; screenshots in %s" % (self.vazute_inainte + len(self.vazute), self.poze))
        for linie in self.cunoscute:
            print(linie)
        if self.cunoscute:
            print("display: %d checks failed on KNOWN FAULTS, listed above; they do not fail the stage" %
                  len(self.cunoscute))
        if self.esecuri:
            print("display: %d checks failed:" % len(self.esecuri))
            for linie in self.esecuri:
                print("  " + linie.splitlines()[0])
            print("display: the programs' drives are kept in %s" % self.radacina)
            return 1
        shutil.rmtree(self.radacina, ignore_errors=True)
        self.jurnal("every check passed" + (" but those on the KNOWN FAULTS above" if self.cunoscute else ""))
        return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--poze", default="build/display-shots")
    ap.add_argument("--display", help="an X display number to use (default: a free one)")
    ap.add_argument("--doar", choices=("zev", "primarie", "ravenel"), help="only this program's road")
    args = ap.parse_args()
    shutil.rmtree(args.poze, ignore_errors=True)
    os.makedirs(args.poze)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(Drum(args).ruleaza())


if __name__ == "__main__":
    main()
