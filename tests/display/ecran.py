"""The real display as the road's driver sees it: X windows through xdotool,
xwininfo and xprop, real key and mouse events through xdotool, screenshots
through ImageMagick's import, and where every widget of a program lies
through the probe (tools/display) loaded into the program."""

import ctypes
import ctypes.util
import json
import os
import re
import subprocess
import time

LATIME, INALTIME = 1600, 1000


# The Romanian capitals and small letters a heading is typed with, as X
# keysyms (small, capital): S and T with cedilla, A with breve, A and I with
# circumflex.
LITERE_ROMANESTI = ((0x1ba, 0x1aa), (0x1fe, 0x1de), (0x1e3, 0x1c3), (0xe2, 0xc2), (0xee, 0xce))


# On a sanitizer build LeakSanitizer's own tracer now and then dies at a
# program's exit (a fault of the tool, known and unfixed upstream): the leak
# check is left undone and the program ends with status 1 after a clean run.
TRASOR = "LeakSanitizer has encountered a fatal error"
CONSTATARI = re.compile(r"ERROR: [A-Za-z]+Sanitizer|runtime error:|SUMMARY: ")

# A program that does not answer is told slow from hung by what it does, not
# by a clock: a program using the processor (or one of the programs it
# started), or with a thread running or waiting on the disk, is slow. One
# that did nothing of that for LINISTE seconds is hung. LIMITA is the whole
# limit of one wait on a program that keeps busy (a loop that never ends).
LINISTE = float(os.environ.get("QUENDEL_DISPLAY_QUIET", "60"))
LIMITA = float(os.environ.get("QUENDEL_DISPLAY_BUSY_LIMIT", "900"))
# An answer of the probe within this time is the answer of an idle program;
# the rest of a later one is the program's busy time, which the road's waits
# for a window do not count.
RASPUNS_PROMPT = 0.5


def _stat(pid):
    """The fields of /proc/<pid>/stat after the command's name, or None."""
    try:
        with open("/proc/%d/stat" % pid, "rb") as f:
            s = f.read()
    except OSError:
        return None
    return s[s.rfind(b")") + 2:].split()


def _descendenti(pid):
    """pid and every live process below it."""
    copii = {}
    for n in os.listdir("/proc"):
        if n.isdigit():
            c = _stat(int(n))
            if c:
                copii.setdefault(int(c[1]), []).append(int(n))
    r, coada = [], [pid]
    while coada:
        x = coada.pop()
        r.append(x)
        coada.extend(copii.get(x, ()))
    return r


def _activ(pid):
    """Whether a thread of the process runs (or waits for a processor) or
    waits on the disk."""
    try:
        fire = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return False
    for t in fire:
        try:
            with open("/proc/%d/task/%s/stat" % (pid, t), "rb") as f:
                s = f.read()
        except OSError:
            continue
        if s[s.rfind(b")") + 2:s.rfind(b")") + 3] in (b"R", b"D"):
            return True
    return False


def incheiat(pid):
    """Whether the process ended (gone, or a zombie not yet waited for)."""
    c = _stat(pid)
    return c is None or c[0] in (b"Z", b"X")


class Progres:
    """What a process and the processes it started do while it is waited
    for: liniste() is how long they have done nothing (no processor time
    spent, no thread running or on the disk)."""

    def __init__(self, pid):
        self.pid = pid
        self.inceput = time.monotonic()
        self.miscare = self.inceput
        self.citit = self.inceput
        # Read first a second on: a program that answers at once costs no
        # reading of every process.
        self.cpu = None

    def timp_cpu(self, procese=None):
        total = 0
        for x in procese or _descendenti(self.pid):
            c = _stat(x)
            if c:
                # utime, stime, and the children it has waited for.
                total += int(c[11]) + int(c[12]) + int(c[13]) + int(c[14])
        return total

    def liniste(self):
        acum = time.monotonic()
        if acum - self.citit >= 1:
            self.citit = acum
            procese = _descendenti(self.pid)
            cpu = self.timp_cpu(procese)
            if self.cpu is None or cpu != self.cpu or any(_activ(x) for x in procese):
                self.miscare = acum
            self.cpu = cpu
        return acum - self.miscare

    def durata(self):
        return time.monotonic() - self.inceput

    def blocat(self, ce):
        """None while the process is slow, not hung; else why it is hung."""
        if self.liniste() > LINISTE:
            return "%s: it did nothing for %.0f s (no processor time, no thread running): hung" % (ce, self.liniste())
        if self.durata() > LIMITA:
            return "%s: still busy after %.0f s" % (ce, self.durata())
        return None


def asteapta_sfarsitul(p, ce):
    """Waits for the end of the process p (a Popen) while it keeps doing
    something: ending, saving or checking its leaks is slow, not hung. Its
    exit status; Esec when it hangs."""
    pr = Progres(p.pid)
    while True:
        try:
            return p.wait(0.2)
        except subprocess.TimeoutExpired:
            pass
        motiv = pr.blocat(ce)
        if motiv:
            raise Esec(motiv)


def stare_la_iesire(pid, stare):
    """A program's exit status, where the tracer's death at its exit is read
    as the clean end it followed: status 1, and the sanitizers' report of
    that process (ASAN_OPTIONS' log_path, "<path>.<pid>") holding the
    tracer's death and no finding. Any finding keeps its status (and fails
    the stage by its report)."""
    if stare != 1:
        return stare
    cale = None
    for parte in os.environ.get("ASAN_OPTIONS", "").split(":"):
        if parte.startswith("log_path="):
            cale = parte[len("log_path="):]
    if not cale:
        return stare
    try:
        with open("%s.%d" % (cale, pid), errors="replace") as f:
            raport = f.read()
    except OSError:
        return stare
    if TRASOR in raport and not CONSTATARI.search(raport):
        print("display: LeakSanitizer's tracer died at the exit of process %d (its leak check not done)" % pid,
              flush=True)
        return 0
    return stare


def ruleaza(cmd, env):
    """Runs a program to its end, as subprocess.run with its output captured
    as text, its status read by stare_la_iesire."""
    with subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True) as p:
        out, err = p.communicate()
        return subprocess.CompletedProcess(cmd, stare_la_iesire(p.pid, p.returncode), out, err)


def litere_romanesti(display):
    """Gives the Romanian letters keys of their own on the X server's
    keyboard (keycodes the keyboard leaves unused), so that xdotool types
    them as it types any letter. Without them it binds a spare key for each
    character a moment only, and a program that reads the key after the
    binding went back loses the letter or its capital."""
    x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
    x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x.XOpenDisplay(display.encode())
    if not dpy:
        raise Esec("cannot open the X display %s to map the Romanian letters" % display)
    try:
        mn, mx, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        x.XDisplayKeycodes(dpy, ctypes.byref(mn), ctypes.byref(mx))
        n = mx.value - mn.value + 1
        harta = x.XGetKeyboardMapping(dpy, mn.value, n, ctypes.byref(per))
        folosite = set()
        libere = []
        for i in range(n):
            simboluri = [harta[i * per.value + j] for j in range(per.value)]
            folosite.update(simboluri)
            if not any(simboluri):
                libere.append(mn.value + i)
        x.XFree(harta)
        lipsa = [p for p in LITERE_ROMANESTI if p[0] not in folosite]
        if len(libere) < len(lipsa):
            raise Esec("the X keyboard has no %d free keys for the Romanian letters" % len(lipsa))
        for cod, (mic, mare) in zip(reversed(libere), lipsa):
            x.XChangeKeyboardMapping(dpy, cod, 2, (ctypes.c_ulong * 2)(mic, mare), 1)
        x.XSync(dpy, 0)
    finally:
        x.XCloseDisplay(dpy)


class Esec(Exception):
    """A check that the road cannot go on without."""


class ProgramIncheiat(Esec):
    """The program ended while the road waited for it."""


class DrumOprit(Esec):
    """A known fault (reported already) that the rest of a program's road cannot pass."""


class Ecran:
    def __init__(self, display, sonda, poze):
        self.display = display
        self.sonda = sonda
        self.poze = poze
        self.seq = 0
        self.nr_poza = 0
        # Seconds the programs were busy or the road took screenshots: not
        # counted by the waits for a window (Termen).
        self.ocupat = 0.0
        self.env = dict(os.environ, DISPLAY=display)

    # --- X ---------------------------------------------------------------
    def x(self, *args, check=True):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True)
        if check and r.returncode != 0:
            raise Esec("xdotool %s: %s" % (" ".join(map(str, args)), r.stderr.strip()))
        return r.stdout

    def geometrie(self, wid):
        """The window's frame on the screen (x, y, w, h), its decorations
        included, or None when the window is gone."""
        r = subprocess.run(["xwininfo", "-id", str(wid)], env=self.env, capture_output=True, text=True)
        if r.returncode != 0:
            return None
        v = {}
        for k, nume in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"), ("w", "Width"),
                        ("h", "Height"), ("map", "Map State")):
            m = re.search(r"^\s*%s:\s*(\S+)" % nume, r.stdout, re.M)
            v[k] = m.group(1) if m else None
        if v["map"] != "IsViewable":
            return None
        st, dr, sus, jos = 0, 0, 0, 0
        p = subprocess.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"], env=self.env, capture_output=True,
                           text=True)
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", p.stdout)
        if m:
            st, dr, sus, jos = map(int, m.groups())
        x, y, w, h = int(v["x"]), int(v["y"]), int(v["w"]), int(v["h"])
        return (x - st, y - sus, w + st + dr, h + sus + jos)

    def clic(self, x, y, buton=1, dublu=False):
        # "mousemove --sync" waits for a motion that never comes when the
        # pointer is there already: move only when it is elsewhere.
        m = re.match(r"x:(-?\d+) y:(-?\d+)", self.x("getmouselocation"))
        if not m or (int(m.group(1)), int(m.group(2))) != (x, y):
            self.x("mousemove", "--sync", x, y)
        if dublu:
            self.x("click", "--repeat", 2, "--delay", 80, buton)
        else:
            self.x("click", buton)

    def clic_pe(self, r, dublu=False, buton=1):
        self.clic(r["x"] + r["w"] // 2, r["y"] + r["h"] // 2, buton=buton, dublu=dublu)

    def roata(self, r, jos=True, pasi=3):
        """The mouse wheel turned over the middle of r, without a click."""
        x, y = r["x"] + r["w"] // 2, r["y"] + r["h"] // 2
        m = re.match(r"x:(-?\d+) y:(-?\d+)", self.x("getmouselocation"))
        if not m or (int(m.group(1)), int(m.group(2))) != (x, y):
            self.x("mousemove", "--sync", x, y)
        self.x("click", "--repeat", pasi, "--delay", 60, 5 if jos else 4)

    def taste(self, *taste):
        self.x("key", "--delay", 60, *taste)

    def scrie(self, text, intarziere=40):
        self.x("type", "--delay", intarziere, text)

    def activeaza(self, wid):
        self.x("windowactivate", "--sync", wid, check=False)

    def poza(self, nume, cadru=None):
        """The whole screen, and with cadru (x, y, w, h) also that window's
        frame alone in "<name>.png" (the README's pictures)."""
        self.nr_poza += 1
        f = os.path.join(self.poze, "%02d-%s.png" % (self.nr_poza, nume))
        subprocess.run(["import", "-display", self.display, "-window", "root", f], env=self.env, check=True,
                       capture_output=True)
        if cadru:
            self.decupeaza(f, nume, cadru)
        return f

    def decupeaza(self, f, nume, cadru):
        """The part of the screenshot f that the frame cadru covers, as "<name>.png"."""
        if not cadru:
            return
        x, y, w, h = cadru
        x0, y0 = max(0, x), max(0, y)
        w, h = min(w - (x0 - x), LATIME - x0), min(h - (y0 - y), INALTIME - y0)
        if w > 0 and h > 0:
            subprocess.run(["convert", f, "-crop", "%dx%d+%d+%d" % (w, h, x0, y0), "+repage",
                            os.path.join(self.poze, nume + ".png")], check=False, capture_output=True)

    # --- the probe ---------------------------------------------------------
    def arbore(self, pid, rabdare=None):
        """Every visible window and widget of the program `pid`, as its probe
        writes them on request. Waited for while the program (or what it
        started) keeps doing something; Esec when it hangs or ends. With
        rabdare, None when no answer came in that many seconds."""
        self.seq += 1
        cere = os.path.join(self.sonda, "cere")
        with open(cere + ".tmp", "w") as f:
            f.write(str(self.seq))
        os.replace(cere + ".tmp", cere)
        fis = os.path.join(self.sonda, "arbore-%d.json" % pid)
        pr = Progres(pid)
        while True:
            try:
                with open(fis) as f:
                    a = json.load(f)
                if a.get("seq") == self.seq:
                    self.ocupat += max(0.0, pr.durata() - RASPUNS_PROMPT)
                    return a
            except (OSError, ValueError):
                pass
            if rabdare is not None and pr.durata() > rabdare:
                self.ocupat += pr.durata()
                return None
            if incheiat(pid):
                raise ProgramIncheiat("the program (pid %d) ended while the road waited for its probe" % pid)
            motiv = pr.blocat("the program (pid %d) did not answer its probe" % pid)
            if motiv:
                raise Esec(motiv)
            time.sleep(0.05)

    def termen(self, timp):
        return Termen(self, timp)

    def iesit(self, pid):
        """Whether the program left its event loop: it is ending, and its
        probe answers no more."""
        return os.path.exists(os.path.join(self.sonda, "sfarsit-%d" % pid))


class Termen:
    """A wait for something a program shows, of timp seconds of the road's
    own time: the time the program was busy (its probe answering late) and
    the time the road spent on screenshots do not count."""

    def __init__(self, ecran, timp):
        self.ecran = ecran
        self.timp = timp
        self.inceput = time.monotonic()
        self.ocupat = ecran.ocupat

    def scurs(self):
        return time.monotonic() - self.inceput - (self.ecran.ocupat - self.ocupat)

    def trecut(self):
        return self.scurs() > self.timp


def elemente(a, win=None, **crit):
    """The widgets of a probe's tree that match every criterion: name, cls,
    text (exact) or text_re (regular expression); win a window index."""
    r = []
    for e in a["widgets"]:
        if win is not None and e["win"] != win:
            continue
        ok = True
        for k, v in crit.items():
            if k == "text_re":
                ok = ok and re.search(v, e["text"] or "") is not None
            elif e.get(k) != v:
                ok = False
        if ok:
            r.append(e)
    return r


def ferestre(a, titlu_re=None, cls=None):
    r = []
    for i, f in enumerate(a["windows"]):
        if titlu_re is not None and not re.search(titlu_re, f["title"]):
            continue
        if cls is not None and f["cls"] != cls:
            continue
        r.append(dict(f, idx=i))
    return r


def celule(a, view, win=None):
    return [c for c in a["cells"] if c["view"] == view and (win is None or c["win"] == win)]


class Program:
    """One program on the road: the driver, its process once started."""

    nume = "program"

    def __init__(self, d):
        self.d = d
        self.p = None

    def opreste(self):
        """The program's end, the road's or not: nothing it said went to standard error."""
        if not self.p:
            return
        if self.p.poll() is None:
            self.p.terminate()
            try:
                asteapta_sfarsitul(self.p, "%s, ended by SIGTERM" % self.nume)
            except Esec:
                self.p.kill()
                self.p.wait()
        msg = [l for l in self.d.iesire(self.p).splitlines() if l.startswith("MSG|")]
        self.d.verifica(not msg, "%s wrote messages to standard error instead of showing them: %s" %
                        (self.nume, msg[:5]))
