"""The month's main road in the built zev, on the real display."""

import html
import json
import os
import re
import subprocess

import cutii_pdf
from ecran import Program, Esec, celule, elemente, ferestre

DEMO = "C:\\Quendel\\Demo\\"
# A personal code that fails its check digit (1 would pass).
CNP_GRESIT = "1800101380002"
ANGAJAT = "Marinescu"
VALOARE = "123"
# Typed straight over the cell, with no Enter first.
VALOARE_DIRECTA = "45"
# A day column whose typed value is capped: 99 days of child care typed over
# its cell must give a message window naming the cap (the month's working
# days), and the cell must keep what it had; 99 in the month list "Timp
# lucrat" must be said the same way, the cell keeping what it had.
COLOANA_PLAFON = "Zile ingrijire copil"
LISTA_PLAFON = "Timp lucrat"
# The personal sheet's saved placement, larger than the 1600x1000 screen:
# the sheet must open with its whole frame, title bar included, on the screen.
ASEZARE_MARE = {"Left": 40, "Top": 0, "Width": 2400, "Height": 1700, "Max": 0}
# A bank of the IBAN card kind, set up in "Proprietati Banca" after a
# convention number BRD's slip cannot use (letters in it) was refused there
# with its reason; ANGAJAT's account at it, typed as the bank's letter
# writes it, is kept and printed as the bank reads it.
BANCA = "BRD Card"
CONVENTIE_GRESITA = "CONV-12"
CONVENTIE = "4711"
IBAN_TASTAT = "IBAN RO97 BRDE 180S V123 4567 8900"
IBAN = "RO97BRDE180SV12345678900"
# ANGAJAT hired after the 1st of the demo's month (October 2008): his sheet's
# "Data angajarii:" and the month list "Timp lucrat" give him the 15 working
# days from the 13th; the month closed, the next month must give him its
# whole working days, not the first month's 15 again.
DATA_ANGAJARII = "13.10.2008"
ZILE_ANGAJARE = "15"


def numar(text):
    """A figure as the statement or the pay slip writes it ("1.234" or "1.234,50")."""
    t = (text or "").strip().replace(".", "").replace(",", ".")
    try:
        return float(t)
    except ValueError:
        return None


class Zev(Program):
    nume = "zev"

    def ruleaza(self):
        d = self.d
        d.loc = "zev start"
        self.asezare_mare()
        self.p = d.porneste("zev", ["bash", "scripts/run-zev.sh"])
        a, self.meniu = d.fereastra(self.p, r"^Quendel - Meniul Principal$", "meniu-principal", timp=90)
        # The main menu ends only by its Exit or close box: Escape leaves it.
        d.loc = "zev main menu"
        d.verifica(not d.escape(self.p, self.meniu, "the main menu"), "Escape closed the main menu")
        # The school's long heading and a bank first: the employee's account
        # is typed at that bank, and every document printed after carries
        # the heading.
        self.antet = cutii_pdf.antet_lung()
        self.configurare()
        self.angajati()
        self.luna()
        # The hire's days typed before the statement is printed: the closing
        # compares the statement with what its last print showed, and the
        # bank slip pays what the statement read then.
        self.zile_angajat(ZILE_ANGAJARE, "angajare-luna-intai")
        self.statul()
        self.lista_plafonata()
        self.fluturasi()
        self.centralizator_extins()
        self.stat_de_functiuni()
        self.borderou_banca()
        self.inchiderea()
        self.sfarsit()

    def asezare_mare(self):
        """The personal sheet's placement as a larger screen left it, in both
        registry hives the programs may use (by the system's version)."""
        dosar = os.path.join(self.d.radacina, "registry")
        os.makedirs(dosar, exist_ok=True)
        for stup in ("HKCU", "HKLM"):
            fis = os.path.join(dosar, stup + ".json")
            try:
                with open(fis) as f:
                    arbore = json.load(f)
            except (OSError, ValueError):
                arbore = {"hive": stup}
            nod = arbore
            for parte in ("Software", "Morvane", "Quendel", "Fisa Personala"):
                chei = nod.setdefault("keys", [])
                urm = next((k for k in chei if k.get("name", "").lower() == parte.lower()), None)
                if urm is None:
                    urm = {"name": parte}
                    chei.append(urm)
                nod = urm
            valori = [v for v in nod.get("values", []) if v["name"] not in ASEZARE_MARE]
            valori += [{"name": k, "type": "integer", "data": v} for k, v in ASEZARE_MARE.items()]
            nod["values"] = valori
            with open(fis, "w") as f:
                json.dump(arbore, f, indent=2)

    def redeschide(self, f, titlu_re, nume, buton, deschizator, cls=None):
        """A window Escape closed: the window it came from is back on the
        screen, and the road opens it again."""
        d, p = self.d, self.p
        a = d.arbore(p)
        d.verifica(any(g["wid"] == deschizator["wid"] for g in a["windows"]),
                   "%r closed by Escape did not bring back %r" % (f["title"], deschizator["title"]))
        d.cadru_pus(p, deschizator)
        d.apasa(p, deschizator, name=buton)
        return d.fereastra(p, titlu_re, nume, cls=cls)[1]

    def roata_peste_combo(self, f, ce):
        """The wheel over a combo that has no focus leaves its value alone
        (it scrolls what holds the combo)."""
        d, p = self.d, self.p
        a = d.arbore(p)
        w = d.index(a, f)
        # The window as it stands now: it may have grown to its place since first seen.
        f = a["windows"][w]
        combo = [e for e in elemente(a, win=w) if e["cls"].endswith("ComboBox") and e["enabled"]
                 and e["name"] and e["name"] != a.get("focus")
                 and e["w"] > 0 and f["y"] < e["y"] and e["y"] + e["h"] < f["y"] + f["h"] - 40 and e["text"]]
        if not d.verifica(combo, "%s shows no combo to turn the wheel over" % ce):
            return
        e = combo[0]
        d.ecran.roata(e, jos=True)
        a = d.arbore(p)
        dupa = next((x for x in elemente(a, win=d.index(a, f), name=e["name"]) if x["cls"] == e["cls"]), None)
        d.verifica(dupa is not None and dupa["text"] == e["text"],
                   "the wheel over the combo %s of %s without its focus changed it from %r to %r" %
                   (e["name"], ce, e["text"], dupa and dupa["text"]))
        d.verifica(a.get("focus") != e["name"], "the wheel gave the combo %s of %s the focus" % (e["name"], ce))
        d.jurnal("wheel over the combo %s (%r) of %s: unchanged" % (e["name"], e["text"], ce))
        d.ecran.roata(e, jos=False)

    # The employee list and a personal sheet with a wrong personal code.
    def angajati(self):
        d, p = self.d, self.p
        d.loc = "zev main menu > Angajati"
        d.apasa(p, self.meniu, name="RzBitBtn2")
        a, lista = d.fereastra(p, r"^Lista Angajati$", "lista-angajati")
        d.loc = "zev Lista Angajati"
        randuri = [c for c in celule(a, "VT", d.index(a, lista)) if c["c"] == 0 and c["t"].startswith(ANGAJAT)]
        d.trebuie(randuri and randuri[0]["h"] > 0, "the employee list shows no visible row for %s" % ANGAJAT)
        d.ecran.clic_pe(randuri[0])
        d.apasa(p, lista, name="RzBitBtn4")
        a, fisa = d.fereastra(p, r"^Fisa personala", "fisa-personala")
        d.loc = "zev personal sheet"
        # Saved larger than the screen: its frame, title bar included, inside
        # (the window's first sight checks the whole frame).
        g = d.vazute[int(fisa["wid"])][1]
        d.jurnal("personal sheet saved as %(Width)dx%(Height)d at %(Left)d,%(Top)d opens as " % ASEZARE_MARE +
                 ("%dx%d at %d,%d (frame)" % (g[2], g[3], g[0], g[1]) if g else "nothing"))
        d.aceeasi_marime(lista, "when the personal sheet opened")
        self.roata_peste_combo(fisa, "the personal sheet")
        cnp = d.element(a, fisa, name="EditCNP")
        d.ecran.clic_pe(cnp)
        d.asteapta(p, lambda a: a.get("focus") == "EditCNP", "the focus in EditCNP", 15)
        d.ecran.taste("Home")
        d.ecran.scrie(CNP_GRESIT)
        a, _ = d.cand(p, lambda a: d.element(a, fisa, name="EditCNP")["text"] == CNP_GRESIT)
        d.verifica(d.element(a, fisa, name="EditCNP")["text"] == CNP_GRESIT,
                   "typing the personal code into EditCNP gave %r" % d.element(a, fisa, name="EditCNP")["text"])
        d.poza_fereastra = d.ecran.poza("fisa-cnp-gresit")
        d.apasa(p, fisa, name="BitBtn1")
        text = d.mesaj(p, r"Codul numeric personal \(%s\) este INCORECT!.*Ignorati eroarea" % CNP_GRESIT, "Nu",
                       "intrebare-cnp")
        d.jurnal("question answered: %r" % text)
        # "Nu" keeps the sheet open for the code to be corrected; Renunt then
        # leaves the employee as he was.
        a = d.arbore(p)
        d.verifica(ferestre(a, r"^Fisa personala"), "the personal sheet closed after the code question's No")
        d.aceeasi_marime(fisa, "after the code question closed")
        if d.escape(p, fisa, "the personal sheet"):
            d.verifica(ferestre(d.arbore(p), r"^Lista Angajati$"), "the personal sheet closed by Escape did not "
                       "bring back the employee list")
        else:
            d.apasa(p, fisa, name="BitBtnRenunt")
            self.raspunde_pana_se_inchide(fisa, "the personal sheet")
        d.aceeasi_marime(lista, "after the personal sheet closed")
        self.cont_iban(lista)
        if not d.escape(p, lista, "the employee list"):
            d.apasa(p, lista, name="RzBitBtn1", rezerva=lambda: d.inchide_cu_taste(lista))
            d.inchisa(p, lista, "the employee list to close on Exit")
        d.fereastra(p, r"^Quendel - Meniul Principal$", "meniu-dupa-lista")
        d.aceeasi_marime(self.meniu, "after the employee list closed")

    def in_vedere(self, f, nume, vedere):
        """A widget of a scrolled view brought into sight by the mouse wheel
        over the view's left margin: the widget as the probe then sees it."""
        d, p = self.d, self.p
        for _ in range(30):
            a = d.arbore(p)
            v = d.element(a, f, name=vedere)
            e = d.element(a, f, name=nume)
            mijloc = e["y"] + e["h"] // 2
            if e["h"] > 0 and v["y"] + 4 < mijloc < v["y"] + v["h"] - 24:
                return e
            d.ecran.roata({"x": v["x"] + 2, "y": v["y"] + v["h"] // 2, "w": 4, "h": 4},
                          jos=mijloc > v["y"] + v["h"] // 2, pasi=3)
            d.cand(p, lambda a: d.element(a, f, name=nume)["y"] != e["y"], 5)
        raise Esec("the wheel never brought %s of %r into sight" % (nume, f["title"]))

    def cont_iban(self, lista):
        """ANGAJAT's account at the bank set up before, typed on his sheet's
        "CONTURI" as the bank's letter writes it (prefix and blanks): the
        window shows it again as the bank reads it, and OK keeps it."""
        d, p = self.d, self.p
        d.loc = "zev personal sheet > CONTURI"
        a = d.arbore(p)
        randuri = [c for c in celule(a, "VT", d.index(a, lista)) if c["c"] == 0 and c["t"].startswith(ANGAJAT)]
        d.trebuie(randuri and randuri[0]["h"] > 0, "the employee list shows no visible row for %s" % ANGAJAT)
        d.ecran.clic_pe(randuri[0])
        d.apasa(p, lista, name="RzBitBtn4")
        a, fisa = d.fereastra(p, r"^Fisa personala", "fisa-personala-conturi")
        # Paid into his account: the account first ("Are cont personal" is
        # not ticked without one), then the tick.
        d.ecran.clic_pe(self.in_vedere(fisa, "BitBtnConturi", "ScrollBox1"))
        a, c = d.fereastra(p, r"^Configurare conturi$", "configurare-conturi")
        bifa = d.element(a, c, name="CheckBox1")
        if not bifa.get("checked"):
            d.ecran.clic(bifa["x"] + 8, bifa["y"] + bifa["h"] // 2)
        self.alege_din_combo(c, "ComboBox1", BANCA)
        self.scrie_peste(c, "Edit1", IBAN_TASTAT)
        d.ecran.poza("conturi-iban-tastat")
        d.apasa(p, c, name="BitBtn1")
        a, m = d.asteapta(p, lambda a: (d.mesaje_deschise(a) or [None])[0] or (
            None if any(g["wid"] == c["wid"] for g in a["windows"]) else "inchisa"),
            "the accounts window to close on OK", 15, mesaj_permis=True)
        if m != "inchisa":
            d.verifica(False, "the account %r typed at %s was refused: %r" % (IBAN_TASTAT, BANCA, m["text"]))
            d.mesaj(p, re.escape(m["text"][:30]), "OK", "mesaj-neasteptat")
            d.apasa(p, c, name="BitBtn2")
            d.inchisa(p, c, "the accounts window to close on Renunt")
        bifa = self.in_vedere(fisa, "CheckAreContPersonal", "ScrollBox1")
        if not bifa.get("checked"):
            # On its box: the row's empty right part takes no click.
            d.ecran.clic(bifa["x"] + 8, bifa["y"] + bifa["h"] // 2)
            a, ok = d.cand(p, lambda a: d.element(a, fisa, name="CheckAreContPersonal").get("checked"))
            d.verifica(ok, "a click did not tick \"Are cont personal\" on the personal sheet")
        # Opened again: the account as the sheet keeps it (the screen may
        # group it in fours).
        d.apasa(p, fisa, name="BitBtnConturi")
        a, c = d.fereastra(p, r"^Configurare conturi$", "configurare-conturi-iban")
        aratat = d.element(a, c, name="Edit1")["text"]
        d.jurnal("account typed %r, shown again as %r" % (IBAN_TASTAT, aratat))
        d.verifica(aratat.replace(" ", "") == IBAN, "the account typed as %r shows again as %r, not as the bank reads "
                   "it (%s)" % (IBAN_TASTAT, aratat, IBAN), cheie="iban")
        d.apasa(p, c, name="BitBtn2")
        d.inchisa(p, c, "the accounts window to close on Renunt")
        self.data_angajarii(fisa)
        d.apasa(p, fisa, name="BitBtn1")
        self.raspunde_pana_se_inchide(fisa, "the personal sheet with the account")

    def data_angajarii(self, fisa):
        """ANGAJAT's hiring date, after the 1st of the month, typed on his
        sheet: "Data angajarii:" ticked, then the date over its field."""
        d, p = self.d, self.p
        d.loc = "zev personal sheet > Data angajarii"
        bifa = self.in_vedere(fisa, "CheckAmDataAngajariiSanatate", "ScrollBox1")
        if not bifa.get("checked"):
            d.ecran.clic(bifa["x"] + 8, bifa["y"] + bifa["h"] // 2)
            a, ok = d.cand(p, lambda a: d.element(a, fisa, name="CheckAmDataAngajariiSanatate").get("checked"))
            d.verifica(ok, "a click did not tick \"Data angajarii:\" on the personal sheet")
        camp = self.in_vedere(fisa, "DateDataAngajariiSanatate", "ScrollBox1")
        d.ecran.clic_pe(camp)
        d.asteapta(p, lambda a: a.get("focus") == "DateDataAngajariiSanatate", "the focus in the hiring date", 15)
        # A masked field: the digits go over its blanks from the start.
        d.ecran.taste("Home")
        d.ecran.scrie(DATA_ANGAJARII.replace(".", ""))
        a, ok = d.cand(p, lambda a: d.element(a, fisa, name="DateDataAngajariiSanatate")["text"] == DATA_ANGAJARII)
        d.verifica(ok, "the hiring date typed as %s shows %r" %
                   (DATA_ANGAJARII, d.element(a, fisa, name="DateDataAngajariiSanatate")["text"]), cheie="angajare")
        d.ecran.poza("fisa-data-angajarii")

    def zile_angajat(self, zile, poza):
        """ANGAJAT's days in the month list "Timp lucrat": typed (zile given)
        or only read; the cell as the list shows it, its screenshot kept."""
        d, p = self.d, self.p
        d.loc = "zev Luna curenta > %s (%s)" % (LISTA_PLAFON, poza)
        a = d.arbore(p)
        pagini = elemente(a, win=d.index(a, self.fl), cls="tab")
        tab = next((e for e in pagini if e["text"].replace("&", "") == "Informatii stat de salarii"), None)
        d.trebuie(tab, "the current-month window has no page 'Informatii stat de salarii'")
        pagina = next((e for e in pagini if e.get("role") == "current"), None)
        d.ecran.clic_pe(tab)
        a, rand_lista = d.asteapta(p, lambda a: next((c for c in celule(a, "ListeleLunii", d.index(a, self.fl))
                                                      if c["t"] == LISTA_PLAFON and c["h"] > 0), None),
                                   "the month list %r on its page" % LISTA_PLAFON, 15)
        d.ecran.clic_pe(rand_lista, dublu=True)
        a, lista = d.fereastra(p, r"^%s$" % LISTA_PLAFON, "lista-" + poza)
        rand = next((c["r"] for c in celule(a, "StringGrid1", d.index(a, lista))
                     if c["c"] == 0 and c["t"].startswith(ANGAJAT)), None)
        d.trebuie(rand is not None, "the list %r has no row for %s" % (LISTA_PLAFON, ANGAJAT))
        if zile is not None:
            self.la_celula(lista, "StringGrid1", rand, 2, LISTA_PLAFON)
            d.ecran.scrie(zile)
            d.ecran.taste("Return")
            d.ecran.taste("Up" if rand > 1 else "Down")
            a, _ = d.cand(p, lambda a: d.mesaje_deschise(a))
            for m in d.mesaje_deschise(a):
                d.verifica(False, "typing %s in %r gave the message %r" % (zile, LISTA_PLAFON, m["text"]))
                d.mesaj(p, re.escape(m["text"][:30]), "OK", "mesaj-neasteptat")
            cel = self.celula_cand(lista, "StringGrid1", rand, 2, zile)
        else:
            cel = next(c for c in celule(d.arbore(p), "StringGrid1", d.index(d.arbore(p), lista))
                       if c["r"] == rand and c["c"] == 2)
        d.ecran.poza(poza)
        if not d.escape(p, lista, "the list %r" % LISTA_PLAFON):
            d.apasa(p, lista, name="BitBtn3")
        d.inchisa(p, lista, "the list %r to close" % LISTA_PLAFON)
        d.fereastra(p, r"^Quendel - Luna curenta$", "luna-dupa-" + poza)
        if pagina:
            d.ecran.clic_pe(pagina)
            d.asteapta(p, lambda a: any(e.get("role") == "current" and e["text"] == pagina["text"]
                                        for e in elemente(a, win=d.index(a, self.fl), cls="tab")),
                       "the page %r shown again" % pagina["text"], 15)
        return cel["t"].strip()

    # The configuration menu gives way to the payroll figures and comes back
    # where it stood.
    def configurare(self):
        d, p = self.d, self.p
        d.loc = "zev main menu > Configurare"
        d.apasa(p, self.meniu, name="RzBitBtn3")
        a, cfg = d.fereastra(p, r"^Quendel$", "meniu-configurare", cls="shell::TMeniuConfigurare")
        # Escape on the menu brings the main menu back; on the figures, the menu.
        if d.escape(p, cfg, "the configuration menu"):
            cfg = self.redeschide(cfg, r"^Quendel$", "meniu-configurare-din-nou", "RzBitBtn3", self.meniu,
                                  cls="shell::TMeniuConfigurare")
        d.loc = "zev Configurare > Cifre"
        d.apasa(p, cfg, name="RzBitBtn4")
        a, cifre = d.fereastra(p, r"^Quendel- Configurare Cifre$", "configurare-cifre")
        if d.escape(p, cifre, "Configurare Cifre"):
            cifre = self.redeschide(cifre, r"^Quendel- Configurare Cifre$", "configurare-cifre-din-nou", "RzBitBtn4",
                                    cfg)
        self.antetul(cifre)
        self.banca(cifre)
        d.loc = "zev Configurare > Cifre > OK"
        d.apasa(p, cifre, name="BitBtnOK")
        self.raspunde_pana_se_inchide(cifre, "the payroll figures")
        d.fereastra(p, r"^Quendel$", "meniu-configurare-dupa", cls="shell::TMeniuConfigurare")
        d.aceeasi_marime(cfg, "after the payroll figures closed")
        self.inchide(cfg, "the configuration menu")
        d.fereastra(p, r"^Quendel - Meniul Principal$", "meniu-dupa-configurare")

    def pagina(self, f, titlu):
        """A page of a window's tabs, shown by a click on its tab; a tab the
        bar has no room for is first brought into sight by the bar's arrows."""
        d, p = self.d, self.p
        for _ in range(30):
            a = d.arbore(p)
            w = d.index(a, f)
            tab = next((e for e in elemente(a, win=w, cls="tab") if e["text"].replace("&", "") == titlu), None)
            d.trebuie(tab, "the window %r has no page %r" % (f["title"], titlu))
            if tab.get("role") == "current":
                return
            bara = next((e for e in elemente(a, win=w, cls="QTabBar")
                         if e["y"] <= tab["y"] + tab["h"] // 2 < e["y"] + e["h"]), None)
            sageti = [e for e in elemente(a, win=w, cls="QToolButton")
                      if e["name"] in ("ScrollLeftButton", "ScrollRightButton") and e["w"] > 0
                      and bara and bara["y"] <= e["y"] + e["h"] // 2 < bara["y"] + bara["h"]]
            stanga = bara["x"] if bara else 0
            dreapta = min([e["x"] for e in sageti] + [bara["x"] + bara["w"] if bara else 10 ** 6])
            if stanga <= tab["x"] and tab["x"] + tab["w"] <= dreapta:
                d.ecran.clic_pe(tab)
                d.asteapta(p, lambda a: any(e.get("role") == "current" and e["text"] == tab["text"]
                                            for e in elemente(a, win=d.index(a, f), cls="tab")),
                           "the page %r shown" % titlu, 15)
                return
            nume = "ScrollRightButton" if tab["x"] + tab["w"] > dreapta else "ScrollLeftButton"
            sageata = next((e for e in sageti if e["name"] == nume), None)
            d.trebuie(sageata, "the tab %r of %r lies out of sight with no arrow to bring it in" % (titlu, f["title"]))
            d.ecran.clic_pe(sageata)
            d.cand(p, lambda a: next((e["x"] for e in elemente(a, win=d.index(a, f), cls="tab")
                                      if e["text"] == tab["text"]), None) != tab["x"], 5)
        raise Esec("the page %r of %r never came into sight" % (titlu, f["title"]))

    def scrie_peste(self, f, nume, text, intarziere=40):
        """A text typed over what a field holds (a click, Ctrl+A, the keys):
        the field shows it as typed, or the check says what it shows."""
        d, p = self.d, self.p
        d.ecran.clic_pe(d.element(d.arbore(p), f, name=nume))
        d.asteapta(p, lambda a: a.get("focus") == nume, "the focus in %s" % nume, 15)
        d.ecran.taste("ctrl+a", "BackSpace")
        d.ecran.scrie(text, intarziere)
        a, ok = d.cand(p, lambda a: d.element(a, f, name=nume)["text"] == text)
        d.verifica(ok, "typing %r into %s of %r gave %r" % (text, nume, f["title"], d.element(a, f, name=nume)["text"]))
        return ok

    def alege_din_combo(self, f, nume, text):
        """An item of a combo chosen with the mouse from its open list."""
        d, p = self.d, self.p

        def egal(t):
            return " ".join((t or "").split()) == " ".join(text.split())
        d.ecran.clic_pe(d.element(d.arbore(p), f, name=nume))

        def in_lista(a):
            for w in ferestre(a, cls="QComboBoxPrivateContainer"):
                for c in a["cells"]:
                    if c["win"] == w["idx"] and egal(c["t"]) and c["h"] > 0:
                        return c
            return None
        a, c = d.asteapta(p, in_lista, "%r in the open list of %s" % (text, nume), 15)
        d.ecran.clic_pe(c)
        a, ok = d.cand(p, lambda a: not ferestre(a, cls="QComboBoxPrivateContainer")
                       and egal(d.element(a, f, name=nume)["text"]))
        d.verifica(ok, "choosing %r in %s of %r left it at %r" % (text, nume, f["title"],
                                                                   d.element(a, f, name=nume)["text"]))

    def antetul(self, cifre):
        """The longest two-line heading "Unitatea scolara" takes, typed with
        the keys; every document printed later is checked to carry it clear
        of its title and its table."""
        d = self.d
        d.loc = "zev Configurare Cifre > Unitatea scolara"
        self.pagina(cifre, "Unitatea scolara")
        for nume, text in zip(("AntetLinia1", "AntetLinia2"), self.antet):
            self.scrie_peste(cifre, nume, text, intarziere=15)
        d.ecran.poza("configurare-antet-lung")
        d.jurnal("heading typed: %r" % self.antet)

    def banca(self, cifre):
        """A bank added on the page "Banci" and set up in "Proprietati Banca":
        first with BRD's convention number holding letters, which the window
        must refuse with its reason, staying open; then as BRD's IBAN card
        kind, which it takes."""
        d, p = self.d, self.p
        d.loc = "zev Configurare Cifre > Banci"
        self.pagina(cifre, "Banci")
        d.apasa(p, cifre, name="ListaBanciADAUGA")
        a, f = d.fereastra(p, r"^Adaugare BANCA$", "adaugare-banca")
        self.scrie_peste(f, "Edit1", BANCA)
        d.apasa(p, f, name="OK")
        d.inchisa(p, f, "the bank's name window to close on OK")
        a, rand = d.asteapta(p, lambda a: next((c for c in celule(a, "ListaBanci", d.index(a, cifre))
                                                if c["t"] == BANCA and c["h"] > 0), None),
                             "the bank %r in the list of banks" % BANCA, 15)
        d.ecran.clic_pe(rand)
        d.apasa(p, cifre, name="ListaBanciPROPRIETATI")
        a, bp = d.fereastra(p, r"^Proprietati Banca$", "proprietati-banca")
        d.loc = "zev Proprietati Banca"
        self.alege_din_combo(bp, "ComboModul", "Banca Romana de Dezvoltare (BRD)")
        self.scrie_peste(bp, "EditConventieBRD", CONVENTIE_GRESITA)
        d.apasa(p, bp, name="ButonOK")

        def raspuns(a):
            m = d.mesaje_deschise(a)
            if m:
                return m[0]
            return None if any(g["wid"] == bp["wid"] for g in a["windows"]) else "inchisa"
        a, m = d.asteapta(p, raspuns, "the bank properties' answer to OK", 15, mesaj_permis=True)
        if m == "inchisa":
            d.verifica(False, "\"Proprietati Banca\" took BRD's convention number %r, which the slip's file cannot "
                       "be named by (it must be digits): it should refuse it and say why" % CONVENTIE_GRESITA)
            d.apasa(p, cifre, name="ListaBanciPROPRIETATI")
            a, bp = d.fereastra(p, r"^Proprietati Banca$", "proprietati-banca-din-nou")
        else:
            d.jurnal("bank properties refused: %r" % m["text"])
            d.verifica("Numarul conventiei" in m["text"] and CONVENTIE_GRESITA in m["text"]
                       and re.search(r"cifre", m["text"]),
                       "the refusal of BRD's convention number %r does not name the setting, its value and what it "
                       "must be: %r" % (CONVENTIE_GRESITA, m["text"]))
            d.mesaj(p, re.escape(m["text"][:30]), "OK", "proprietati-banca-refuzate")
            d.verifica(any(g["wid"] == bp["wid"] for g in d.arbore(p)["windows"]),
                       "\"Proprietati Banca\" closed after it refused a setting: what was typed is lost")
        self.alege_din_combo(bp, "ComboModul", "B.R.D - 2005 - IBAN/RON")
        self.scrie_peste(bp, "EditConventieBRD2005", CONVENTIE)
        d.ecran.poza("proprietati-banca-iban")
        d.apasa(p, bp, name="ButonOK")
        a, m = d.asteapta(p, raspuns, "the bank properties to close on OK", 15, mesaj_permis=True)
        if m != "inchisa":
            d.verifica(False, "\"Proprietati Banca\" refused BRD's IBAN kind with the convention %s: %r" %
                       (CONVENTIE, m["text"]))
            d.mesaj(p, re.escape(m["text"][:30]), "OK", "mesaj-neasteptat")
            d.apasa(p, bp, name="ButonRenunt")
            d.inchisa(p, bp, "the bank properties to close on Renunt")

    def raspunde_pana_se_inchide(self, f, ce, raspunsuri=("OK", "Nu")):
        """Closing a window that may ask whether to leave it without keeping
        its changes: the first of the answers the question offers."""
        d, p = self.d, self.p

        def gata(a):
            if not any(g["wid"] == f["wid"] for g in a["windows"]):
                return "closed"
            return "asked" if d.mesaje_deschise(a) else None
        while True:
            a, r = d.asteapta(p, gata, "%s to close" % ce, 30, mesaj_permis=True)
            if r == "closed":
                return
            m = d.mesaje_deschise(a)[0]
            butoane = [e["text"] for e in elemente(a, win=m["idx"], cls="QPushButton")]
            d.jurnal("closing %s asks %r %s" % (ce, m["text"], butoane))
            raspuns = next((b for b in raspunsuri if b in butoane), None)
            d.trebuie(raspuns, "closing %s asks %r with none of the answers %s" % (ce, m["text"], raspunsuri))
            d.mesaj(p, re.escape(m["text"][:40]), raspuns, "intrebare-inchidere")

    # The current-month window.
    def luna(self):
        d, p = self.d, self.p
        d.loc = "zev main menu > Luna curenta"
        d.apasa(p, self.meniu, name="RzBitBtn4")
        a, self.fl = d.fereastra(p, r"^Quendel - Luna curenta$", "luna-curenta")
        d.loc = "zev Luna curenta"
        if d.escape(p, self.fl, "the current-month window"):
            self.fl = self.redeschide(self.fl, r"^Quendel - Luna curenta$", "luna-curenta-din-nou", "RzBitBtn4",
                                      self.meniu)
        luna = d.element(a, self.fl, name="LunaLabel")
        self.luna_initiala = luna["text"]
        self.zile_lucratoare = d.element(a, self.fl, name="ZileLabel")["text"].strip()
        d.jurnal("working days of the month: %s" % self.zile_lucratoare)
        d.jurnal("current month: %s" % luna["text"])

    def comanda(self, caption):
        a = self.d.arbore(self.p)
        return self.d.element(a, self.fl, name=caption)

    # The payroll statement: a value typed over an editable cell.
    def statul(self):
        d, p = self.d, self.p
        d.loc = "zev statement"
        # What the data folder holds before: saved by F12 first.
        self.salveaza()
        cap, inainte = d.zev_stat()
        d.ecran.clic_pe(self.comanda("STAT DE SALARII"))
        a, st = d.fereastra(p, r"", "stat-de-plata", cls="month::TStatDePlata")
        self.st = st
        w = d.index(a, st)
        cel = celule(a, "Stat", w)
        d.trebuie(cel, "the statement window shows no grid 'Stat'")
        titluri = {}
        for c in cel:
            if c["r"] == 0:
                titluri.setdefault(re.sub(r"\s+", " ", c["t"].replace("|", " ")).strip(), c["c"])
        rand = next((c["r"] for c in cel if c["c"] == 1 and c["t"].startswith(ANGAJAT)), None)
        d.trebuie(rand, "the statement has no row for %s" % ANGAJAT)
        col = titluri.get("Prime")
        d.trebuie(col is not None, "the statement has no column 'Prime' (columns: %s)" % list(titluri)[:40])
        tinta = next(c for c in cel if c["r"] == rand and c["c"] == col)
        d.jurnal("cell %s / Prime: %r at %d,%d" % (ANGAJAT, tinta["t"], tinta["x"], tinta["y"]))
        # Bring the cell into view with the keys if the grid shows it not.
        if not self.vizibila(a, st, tinta):
            d.ecran.clic_pe(next(c for c in cel if c["r"] == rand and c["c"] == 1 and c["h"] > 0))
            for _ in range(col - 1):
                d.ecran.taste("Right")
            # The grid scrolls as the program takes the keys: on a loaded
            # machine a moment after they were sent.
            a, tinta = d.asteapta(
                p, lambda a: next((c for c in celule(a, "Stat", d.index(a, st))
                                   if c["r"] == rand and c["c"] == col and self.vizibila(a, st, c)), None),
                "the cell %s / Prime to come into view" % ANGAJAT, 15)
        # The number and name columns stand fixed in a view of their own over the grid's left edge.
        w = d.index(a, st)
        nume = next((c for c in celule(a, "Stat_fixe", w) if c["r"] == rand and c["c"] == 1 and c["w"] > 0),
                    None) or next(c for c in celule(a, "Stat", w) if c["r"] == rand and c["c"] == 1)
        d.verifica(self.vizibila(a, st, nume), "the statement's name column scrolled out of view with the grid: the "
                   "row edited at the column Prime shows no employee's name", cheie="nume-fix")
        antet = self.titluri(d.arbore(p), st)
        d.jurnal("statement titles: %d cells in the title row, corner %s" %
                 (len(antet.get("Stat_sus") or []), [x[2] for x in antet.get("Stat_colt") or []]))
        d.ecran.clic_pe(tinta)
        self.titluri_stau(st, antet, "a click on a cell")
        d.ecran.taste("Down", "Down", "Up", "Up")
        self.titluri_stau(st, antet, "the arrow keys")
        # A value typed straight over the cell, no Enter first: the editor
        # opens over that cell with what was typed, and Enter keeps it.
        d.ecran.scrie(VALOARE_DIRECTA)
        a, ed = d.asteapta(p, lambda a: next(iter(elemente(a, name="Editor")), None),
                           "the cell editor opened by typing", 15)
        d.ecran.taste("Return")
        a, _ = d.asteapta(p, lambda a: not elemente(a, name="Editor"), "the cell editor to close", 15)
        tinta2 = next(c for c in celule(a, "Stat", d.index(a, st)) if c["r"] == rand and c["c"] == col)
        d.verifica(numar(tinta2["t"]) == float(VALOARE_DIRECTA), "the cell %s / Prime shows %r after %s was typed "
                   "straight over it (no Enter first)" % (ANGAJAT, tinta2["t"], VALOARE_DIRECTA))
        self.titluri_stau(st, antet, "typing over a cell")
        d.ecran.roata(tinta, jos=True)
        d.ecran.roata(tinta, jos=False)
        self.titluri_stau(st, antet, "the mouse wheel over the grid")
        d.ecran.clic_pe(tinta)
        d.ecran.taste("Return")
        a, ed = d.asteapta(p, lambda a: next(iter(elemente(a, name="Editor")), None), "the cell editor", 15)
        d.ecran.poza("stat-editor")
        d.verifica(abs(ed["x"] - tinta["x"]) < 40 and abs(ed["y"] - tinta["y"]) < 20,
                   "the cell editor opened at %d,%d, not over the cell %s / Prime at %d,%d" %
                   (ed["x"], ed["y"], ANGAJAT, tinta["x"], tinta["y"]), cheie="editor")
        d.ecran.taste("ctrl+a", "BackSpace")
        d.ecran.scrie(VALOARE)
        d.ecran.taste("Return")
        a, _ = d.asteapta(p, lambda a: not elemente(a, name="Editor"), "the cell editor to close", 15)
        tinta2 = next(c for c in celule(a, "Stat", d.index(a, st)) if c["r"] == rand and c["c"] == col)
        d.verifica(numar(tinta2["t"]) == float(VALOARE), "the cell %s / Prime shows %r after %s was typed over it" %
                   (ANGAJAT, tinta2["t"], VALOARE))
        self.titluri_stau(st, antet, "a value typed after Enter")
        d.ecran.poza("stat-dupa-editare")
        self.salveaza()
        cap2, dupa = d.zev_stat()
        schimbati = sorted(n for n in dupa if dupa[n] != inainte.get(n))
        d.verifica([n.split(" ")[0] for n in schimbati] == [ANGAJAT],
                   "typing over %s / Prime changed the saved rows of %s" % (ANGAJAT, schimbati or "nobody"))
        nume = next((n for n in dupa if n.startswith(ANGAJAT)), None)
        if nume and "Prime" in cap2:
            d.verifica(numar(dupa[nume][cap2.index("Prime")]) == float(VALOARE),
                       "the saved Prime of %s is %r, not %s" % (ANGAJAT, dupa[nume][cap2.index("Prime")], VALOARE))
        self.cap, self.stat = cap2, dupa
        self.tipareste_statul()
        d.aceeasi_marime(st, "after printing")
        self.valoare_plafonata(st, rand)
        self.titluri_stau(st, antet, "the print and the rest of the road")
        if not d.escape(p, st, "the statement window"):
            self.inchide(st, "the statement window")
        d.fereastra(p, r"^Quendel - Luna curenta$", "luna-dupa-stat")
        d.aceeasi_marime(self.fl, "after the statement window closed")

    def titluri(self, a, st):
        """What the statement's fixed title views show: for the title row
        above the grid and the corner over "Nr" and the name, the rows and
        texts of the cells that lie inside them."""
        d = self.d
        w = d.index(a, st)
        r = {}
        for vedere in ("Stat_sus", "Stat_colt"):
            v = next(iter(elemente(a, win=w, name=vedere)), None)
            if v is None:
                r[vedere] = None
                continue
            r[vedere] = sorted((c["r"], c["c"], c["t"]) for c in celule(a, vedere, w)
                               if c["h"] > 0 and c["w"] > 0 and c["y"] + c["h"] > v["y"] and c["y"] < v["y"] + v["h"]
                               and c["x"] + c["w"] > v["x"] and c["x"] < v["x"] + v["w"])
        return r

    def titluri_stau(self, st, inainte, dupa_ce):
        """The title row and the corner show the titles, as before, never data rows."""
        d, p = self.d, self.p
        a = d.arbore(p)
        acum = self.titluri(a, st)
        for vedere, nume in (("Stat_sus", "title row"), ("Stat_colt", "corner over Nr and the name")):
            if acum.get(vedere) is None:
                d.verifica(False, "the statement has no %s view (%s)" % (nume, vedere))
                continue
            randuri = sorted({x[0] for x in acum[vedere]})
            d.verifica(randuri == [0], "after %s the statement's %s shows rows %s, not the titles (%s)" %
                       (dupa_ce, nume, randuri, [x[2] for x in acum[vedere] if x[0] != 0][:4]), cheie="titluri")
        # The corner never moves; the title row moves only sideways with the grid.
        d.verifica(acum.get("Stat_colt") == inainte.get("Stat_colt"), "after %s the statement's corner changed: %s, "
                   "then %s" % (dupa_ce, inainte.get("Stat_colt"), acum.get("Stat_colt")), cheie="titluri")
        return a

    def la_celula(self, f, vedere, rand, col, ce):
        """Brings the cell (rand, col) of a grid into sight the way a user
        does, with the keys: a click on a cell of its row that the grid shows,
        then the arrow keys to its column; the grid scrolls it into view. The
        cell, current and inside the grid, as the probe then sees it."""
        d, p = self.d, self.p
        a = d.arbore(p)
        g = d.element(a, f, name=vedere)

        # The grid's fixed views (its titles, number and name) lie over it:
        # a cell under them is not in sight.
        fixe = [e for e in elemente(a, win=d.index(a, f)) if e["name"].startswith(vedere + "_") and e["w"] > 0]

        def sub_fixe(c):
            x, y = c["x"] + c["w"] // 2, c["y"] + c["h"] // 2
            return any(e["x"] <= x < e["x"] + e["w"] and e["y"] <= y < e["y"] + e["h"] for e in fixe)

        def inauntru(c):
            return (c["w"] > 0 and c["h"] > 0 and c["x"] >= g["x"] and c["y"] >= g["y"]
                    and c["x"] + c["w"] <= g["x"] + g["w"] and c["y"] + c["h"] <= g["y"] + g["h"]
                    and not sub_fixe(c))
        vazute = [c for c in celule(a, vedere, d.index(a, f)) if c["r"] == rand and inauntru(c)]
        d.trebuie(vazute, "%s: the grid %s shows no cell of row %d to start from" % (ce, vedere, rand))
        # A neighbour of the cell, not the cell itself: a click on a current
        # cell may open its editor over what it holds.
        start = min(vazute, key=lambda c: (c["c"] == col, abs(c["c"] - col)))
        d.ecran.clic_pe(start)

        def curenta(a):
            return next((c for c in celule(a, vedere, d.index(a, f)) if c.get("cur")), None)
        a, cur = d.asteapta(p, curenta, "%s: a current cell after the click" % ce, 15)
        pasi = col - cur["c"]
        if pasi:
            d.ecran.taste(*(["Right"] * pasi if pasi > 0 else ["Left"] * -pasi))

        def ajunsa(a):
            c = curenta(a)
            g2 = next(iter(elemente(a, win=d.index(a, f), name=vedere)), None)
            return c if c and c["c"] == col and c["r"] == rand and g2 and inauntru(c) else None
        a, tinta = d.asteapta(p, ajunsa, "%s: the cell of row %d, column %d current and in sight" %
                              (ce, rand, col), 15)
        d.jurnal("%s: cell at %d,%d (%dx%d), in sight" % (ce, tinta["x"], tinta["y"], tinta["w"], tinta["h"]))
        return tinta

    def mesajul_plafonului(self, ce, tastat):
        """The message window that says why a typed value is not taken as
        typed: it names what was typed and the cap (the month's working
        days). A medical leave the typed days cut is said in a window of its
        own, before or after. The texts of every window answered."""
        d, p = self.d, self.p
        try:
            d.asteapta(p, lambda a: next(iter(d.mesaje_deschise(a)), None),
                       "a message saying why %s typed in %s is not taken" % (tastat, ce), 15, mesaj_permis=True)
        except Esec:
            d.verifica(False, "%s typed in %s gave no message window saying why it is not taken" % (tastat, ce),
                       cheie="plafon")
            return []
        texte = []
        while True:
            alte = d.mesaje_deschise(d.arbore(p))
            if not alte:
                break
            d.jurnal("message after %s typed in %s: %r" % (tastat, ce, alte[0]["text"]))
            texte.append(alte[0]["text"])
            d.mesaj(p, re.escape(alte[0]["text"][:30]), "OK", "mesaj-plafon" if len(texte) == 1 else
                    "mesaj-plafon-%d" % len(texte))

        def numeste(t):
            return (tastat in t and re.search(r"\b%s\b" % re.escape(self.zile_lucratoare), t)
                    and re.search(r"\bzile(le)? lucrătoare\b", t))
        d.verifica(any(numeste(t) for t in texte),
                   "no message for %s typed in %s names what was typed and the cap (the %s working days of the "
                   "month): %r" % (tastat, ce, self.zile_lucratoare, texte), cheie="plafon")
        return texte

    def valoare_plafonata(self, st, rand):
        """99 days of child care typed straight over the cell: a message
        window names the cap, and the cell keeps the value it had."""
        d, p = self.d, self.p
        d.loc = "zev statement > %s" % COLOANA_PLAFON
        a = d.arbore(p)
        w = d.index(a, st)
        titluri = {re.sub(r"\s+", " ", c["t"].replace("|", " ")).strip(): c["c"]
                   for c in celule(a, "Stat", w) if c["r"] == 0}
        col = titluri.get(COLOANA_PLAFON)
        if not d.verifica(col is not None, "the statement has no column %r" % COLOANA_PLAFON):
            return
        tinta = self.la_celula(st, "Stat", rand, col, COLOANA_PLAFON)
        vechi = tinta["t"].strip() or "0"
        d.ecran.scrie("99")
        d.asteapta(p, lambda a: next(iter(elemente(a, name="Editor")), None), "the cell editor", 15)
        d.poza_fereastra = d.ecran.poza("stat-plafon-tastat")
        d.ecran.taste("Return")
        self.mesajul_plafonului(COLOANA_PLAFON, "99")
        if elemente(d.arbore(p), name="Editor"):
            d.ecran.taste("Escape")
        a, _ = d.asteapta(p, lambda a: not elemente(a, name="Editor"), "the cell editor to close", 15,
                          mesaj_permis=True)
        dupa = self.celula_cand(st, "Stat", rand, col, vechi)
        d.ecran.poza("stat-plafon-dupa")
        d.verifica(numar(dupa["t"]) == numar(vechi), "the cell %s / %s shows %r after 99 was refused, not the %r it "
                   "had" % (ANGAJAT, COLOANA_PLAFON, dupa["t"], vechi), cheie="plafon")

    def celula_cand(self, f, grila, rand, col, asteptat, timp=15):
        """The cell as the program shows it once it holds the expected
        figure, or as it still is when that does not come in time (the
        caller's check then says what it shows): a loaded machine may draw
        the cell a moment after the keys that changed it."""
        d, p = self.d, self.p

        def cauta(a):
            return next((c for c in celule(a, grila, d.index(a, f)) if c["r"] == rand and c["c"] == col), None)
        a, _ = d.cand(p, lambda a: (lambda c: c and numar(c["t"]) == numar(asteptat))(cauta(a)), timp)
        c = cauta(a)
        d.trebuie(c is not None, "the cell %d/%d of %s is not shown" % (rand, col, grila))
        return c

    def lista_plafonata(self):
        """99 typed over an employee's days in the month list "Timp lucrat":
        a message window names the cap (the month's working days) and the
        cell keeps what it had; the days typed back as they were, the list
        left by Escape."""
        d, p = self.d, self.p
        d.loc = "zev Luna curenta > %s" % LISTA_PLAFON
        a = d.arbore(p)
        pagini = elemente(a, win=d.index(a, self.fl), cls="tab")
        tab = next((e for e in pagini if e["text"].replace("&", "") == "Informatii stat de salarii"), None)
        if not d.verifica(tab, "the current-month window has no page 'Informatii stat de salarii'"):
            return
        # The page the window showed, shown again at the end.
        pagina = next((e for e in pagini if e.get("role") == "current"), None)
        d.ecran.clic_pe(tab)
        a, rand_lista = d.asteapta(p, lambda a: next((c for c in celule(a, "ListeleLunii", d.index(a, self.fl))
                                                      if c["t"] == LISTA_PLAFON and c["h"] > 0), None),
                                   "the month list %r on its page" % LISTA_PLAFON, 15)
        d.ecran.clic_pe(rand_lista, dublu=True)
        a, lista = d.fereastra(p, r"^%s$" % LISTA_PLAFON, "lista-timp-lucrat")
        rand = next((c["r"] for c in celule(a, "StringGrid1", d.index(a, lista))
                     if c["c"] == 0 and c["t"].startswith(ANGAJAT)), None)
        d.trebuie(rand is not None, "the list %r has no row for %s" % (LISTA_PLAFON, ANGAJAT))
        tinta = self.la_celula(lista, "StringGrid1", rand, 2, LISTA_PLAFON)
        vechi = tinta["t"].strip() or "0"
        d.ecran.scrie("99")
        d.ecran.taste("Return")
        # The row is checked as it is left.
        d.ecran.taste("Up" if rand > 1 else "Down")
        self.mesajul_plafonului(LISTA_PLAFON, "99")
        dupa = self.celula_cand(lista, "StringGrid1", rand, 2, vechi)
        d.ecran.poza("lista-plafon-dupa")
        d.verifica(numar(dupa["t"]) == numar(vechi),
                   "the list %r shows %r for %s after 99 was typed, not the %s it had" %
                   (LISTA_PLAFON, dupa["t"], ANGAJAT, vechi), cheie="plafon")
        # As it was.
        self.la_celula(lista, "StringGrid1", rand, 2, LISTA_PLAFON)
        d.ecran.scrie(vechi)
        d.ecran.taste("Return")
        d.ecran.taste("Up" if rand > 1 else "Down")
        # A message, if any, comes as the row is left; else the cell shows the days typed back.
        a, _ = d.cand(p, lambda a: d.mesaje_deschise(a) or next(
            (c for c in celule(a, "StringGrid1", d.index(a, lista))
             if c["r"] == rand and c["c"] == 2 and numar(c["t"]) == numar(vechi)), None))
        for m in d.mesaje_deschise(a):
            d.verifica(False, "typing back %s in %r gave the message %r" % (vechi, LISTA_PLAFON, m["text"]))
            d.mesaj(p, re.escape(m["text"][:30]), "OK", "mesaj-neasteptat")
        inapoi = self.celula_cand(lista, "StringGrid1", rand, 2, vechi)
        d.verifica(numar(inapoi["t"]) == numar(vechi), "the list %r shows %r for %s after %s was typed back" %
                   (LISTA_PLAFON, inapoi["t"], ANGAJAT, vechi))
        if not d.escape(p, lista, "the list %r" % LISTA_PLAFON):
            d.apasa(p, lista, name="BitBtn3")
        d.inchisa(p, lista, "the list %r to close" % LISTA_PLAFON)
        d.fereastra(p, r"^Quendel - Luna curenta$", "luna-dupa-lista")
        d.aceeasi_marime(self.fl, "after the list %r closed" % LISTA_PLAFON)
        if pagina:
            d.ecran.clic_pe(pagina)
            d.asteapta(p, lambda a: any(e.get("role") == "current" and e["text"] == pagina["text"]
                                        for e in elemente(a, win=d.index(a, self.fl), cls="tab")),
                       "the page %r shown again" % pagina["text"], 15)

    def vizibila(self, a, f, c):
        g = self.d.element(a, f, name="Stat")
        return (c["w"] > 0 and c["x"] >= g["x"] and c["y"] >= g["y"] and c["x"] + c["w"] <= g["x"] + g["w"]
                and c["y"] + c["h"] <= g["y"] + g["h"])

    def salveaza(self):
        """F12: the manual save, with its notice."""
        d, p = self.d, self.p
        d.ecran.taste("F12")
        d.asteapta(p, lambda a: elemente(a, text_re=r"^Salvat MANUAL in "), "the manual save's notice", 20)

    def tipareste_statul(self):
        d, p = self.d, self.p
        d.loc = "zev statement > Tipareste"
        inainte = d.pdfuri()
        d.apasa(p, self.st, name="SpeedButton3")
        # The groups of positions, then the pages: each window's Tipareste.
        a, f = d.fereastra(p, r"^Tiparire state de plata$", "tiparire-grupe")
        if d.escape(p, f, "the choice of groups to print"):
            d.verifica(any(g["wid"] == self.st["wid"] for g in d.arbore(p)["windows"]),
                       "the statement window is not on the screen after its print was left by Escape")
            d.apasa(p, self.st, name="SpeedButton3")
            a, f = d.fereastra(p, r"^Tiparire state de plata$", "tiparire-grupe-din-nou")
        d.apasa(p, f, cls="QPushButton", text="Tipareste")
        d.inchisa(p, f, "the choice of groups to close")
        a, f = d.fereastra(p, r"^Tiparire state de plata$", "tiparire-pagini")
        d.apasa(p, f, cls="QPushButton", text="Tipareste")
        self.mesaj_tiparire("the payroll statement", inainte)
        rest = [self.stat[n][self.cap.index("Rest de plata")] for n in self.stat] if "Rest de plata" in self.cap else []
        for fis in d.pdf_nou(inainte, "the statement's print"):
            d.verifica_pdf(fis, "the payroll statement", [r for r in rest if numar(r)], poza="stat-de-plata-pdf")
            self.antet_limpede(fis, "the payroll statement")

    def antet_limpede(self, fis, ce):
        """The heading typed on "Unitatea scolara" printed whole, no word of
        it over the title, the page number or the table (word boxes)."""
        probleme = cutii_pdf.antet_suprapus(fis, self.antet)
        self.d.verifica(not probleme, "%s: the long heading is not printed whole and clear of the title and the table "
                        "in %s: %s" % (ce, os.path.basename(fis), "; ".join(probleme[:8])), cheie="antet:" + ce)
        if not probleme:
            self.d.jurnal("%s: the heading stands clear in %s" % (ce, os.path.basename(fis)))

    def tipareste_paginile(self, ce, poza, inainte):
        """The print's choice of pages ("Tiparire state de plata") answered
        by Tipareste: the message naming the PDF, the PDF A4 with every word
        inside its pages and the heading clear."""
        d, p = self.d, self.p
        # A question on the way (which position of an employee with two
        # employments a typed difference belongs to) takes its first answer.
        for _ in range(10):
            a, r = d.asteapta(p, lambda a: (d.mesaje_deschise(a) or [None])[0]
                              or ferestre(a, r"^Tiparire state de plata$"), "the choice of pages of %s" % ce, 90,
                              mesaj_permis=True)
            if isinstance(r, list):
                break
            butoane = [e["text"] for e in elemente(a, win=r["idx"], cls="QPushButton")]
            d.jurnal("%s asks %r %s: %r" % (ce, r["text"], butoane, butoane[0]))
            d.mesaj(p, re.escape(r["text"][:30]), butoane[0], "intrebare-" + poza)
        a, f = d.fereastra(p, r"^Tiparire state de plata$", poza + "-pagini")
        d.apasa(p, f, cls="QPushButton", text="Tipareste")
        self.mesaj_tiparire(ce, inainte)
        for fis in d.pdf_nou(inainte, "the print of %s" % ce):
            d.verifica_pdf(fis, ce, poza=poza + "-pdf")
            self.antet_limpede(fis, ce)

    # The extended salary summary, chosen on its command's menu.
    def centralizator_extins(self):
        d, p = self.d, self.p
        d.loc = "zev CENTRALIZATOR format extins"
        d.ecran.clic_pe(self.comanda("CENTRALIZATOR"), buton=3)
        a, meniu = d.asteapta(p, lambda a: next(iter(ferestre(a, cls="QMenu")), None), "the CENTRALIZATOR menu", 15)
        d.apasa(p, meniu, cls="action", text_re=r"format extins")
        d.asteapta(p, lambda a: not ferestre(a, cls="QMenu"), "the CENTRALIZATOR menu to close", 15)
        inainte = d.pdfuri()
        d.ecran.clic_pe(self.comanda("CENTRALIZATOR"))
        self.tipareste_paginile("the extended salary summary", "centralizator-extins", inainte)
        d.aceeasi_marime(self.fl, "after the extended salary summary was printed")

    # The staffing table, printed from its window.
    def stat_de_functiuni(self):
        d, p = self.d, self.p
        d.loc = "zev STAT DE FUNCTIUNI"
        d.ecran.clic_pe(self.comanda("STAT DE FUNCTIUNI"))
        a, f = d.fereastra(p, r"", "stat-de-functiuni", cls="printing::TForm4", timp=90)
        inainte = d.pdfuri()
        d.apasa(p, f, name="BitBtn1")
        self.tipareste_paginile("the staffing table", "stat-de-functiuni", inainte)
        if not d.escape(p, f, "the staffing table"):
            self.inchide(f, "the staffing table")
        d.fereastra(p, r"^Quendel - Luna curenta$", "luna-dupa-stat-de-functiuni")

    # The bank slip of the rest to pay, for the bank set up on the way.
    def borderou_banca(self):
        d, p = self.d, self.p
        d.loc = "zev Luna curenta > Banci"
        a = d.arbore(p)
        pagina = next((e for e in elemente(a, win=d.index(a, self.fl), cls="tab") if e.get("role") == "current"), None)
        self.pagina(self.fl, "Banci")
        # Two commands a bank, "Banca<i>_1" for the advances and "Banca<i>_2"
        # for the rest to pay, in the order of the banks: the bank added last.
        def comanda(a):
            c = sorted((e for e in elemente(a, win=d.index(a, self.fl), cls="foundation::TColorMenuMainCommand")
                        if re.match(r"^Banca\d+_2$", e["name"]) and e["h"] > 0),
                       key=lambda e: int(e["name"][5:-2]))
            return c[-1] if c else None
        a, cmd = d.asteapta(p, comanda, "the command of the slip of %s for the rest to pay" % BANCA, 15)
        d.ecran.poza("luna-banci")
        d.ecran.clic_pe(cmd)

        def raspuns(a):
            return (d.mesaje_deschise(a) or [None])[0] or (ferestre(a, cls="foundation::TVizualizareRaport")
                                                            and "previzualizare")
        a, m = d.asteapta(p, raspuns, "the slip of %s or a message saying why there is none" % BANCA, 60,
                          mesaj_permis=True)
        if m != "previzualizare":
            d.verifica(False, "the slip of %s for the rest to pay gave the message %r instead of its preview" %
                       (BANCA, m["text"]))
            d.mesaj(p, re.escape(m["text"][:30]), "OK", "borderou-mesaj")
        else:
            # His account and what the statement pays into it.
            rand = self.stat.get(next((n for n in self.stat if n.startswith(ANGAJAT)), ""), None)
            col = next((i for i, c in enumerate(self.cap) if c.strip().lower() == "cont personal"), None)
            cifre = [IBAN]
            if rand and col is not None and numar(rand[col]):
                cifre.append(rand[col])
            else:
                d.verifica(False, "the statement pays nothing into %s's account (column 'Cont personal' %s)" %
                           (ANGAJAT, rand[col] if rand and col is not None else "missing"))
            for fis in d.tipareste_previzualizarea(p, "the bank slip", cifre, "borderou-banca-pdf",
                                                    "borderou-previzualizare", titlu=r""):
                text = subprocess.run(["pdftotext", "-layout", fis, "-"], capture_output=True, text=True).stdout
                d.verifica("RO97 BRDE" not in text and "IBAN RO97" not in text,
                           "the bank slip prints %s's account with its prefix or blanks, not as %s" % (ANGAJAT, IBAN),
                           cheie="iban")
                self.antet_limpede(fis, "the bank slip")
                d.jurnal("the bank slip %s carries %s" % (os.path.basename(fis), ", ".join(cifre)))
        # Kept as the bank reads it: the data folder's files hold the
        # account without its prefix and blanks (saved before the slip).
        dosar = d.cale_nativa(DEMO)
        cu, fara = [], []
        for n in sorted(os.listdir(dosar)):
            cale = os.path.join(dosar, n)
            if not os.path.isfile(cale):
                continue
            with open(cale, "rb") as fi:
                date = fi.read()
            if IBAN.encode() in date:
                cu.append(n)
            if b"RO97 BRDE" in date:
                fara.append(n)
        d.verifica(cu and not fara, "the data folder keeps %s's account as typed, not as %s: %s hold it so, %s as the "
                   "bank reads it" % (ANGAJAT, IBAN, fara or "none", cu or "none"), cheie="iban")
        d.jurnal("the account %s is kept in %s" % (IBAN, cu))
        a = d.arbore(p)
        if pagina:
            d.ecran.clic_pe(pagina)
            d.asteapta(p, lambda a: any(e.get("role") == "current" and e["text"] == pagina["text"]
                                        for e in elemente(a, win=d.index(a, self.fl), cls="tab")),
                       "the page %r shown again" % pagina["text"], 15)
        d.aceeasi_marime(self.fl, "after the bank slip was printed")

    def mesaj_tiparire(self, ce, inainte):
        """A print ends with a message that names the printer or the PDF file."""
        d, p = self.d, self.p

        def gasit(a):
            m = d.mesaje_deschise(a)
            return m[0] if m else None

        def tiparit(a):
            return gasit(a) or (d.pdfuri() - inainte and "pdf")
        try:
            a, m = d.asteapta(p, tiparit, "the print of %s" % ce, 120, mesaj_permis=True)
            if m == "pdf":
                # The PDF is written: its message comes at once.
                a, m = d.asteapta(p, gasit, "a message at the end of the print of %s" % ce, 10, mesaj_permis=True)
        except Esec:
            d.verifica(False, "the print of %s ended with no message naming the printer or the PDF file" % ce,
                       cheie="mesaj-tiparire")
            return
        noi = [os.path.splitext(n)[0] for n in d.pdfuri() - inainte]
        d.verifica(any(n in m["text"] for n in noi) or re.search(r"[Ii]mprimant", m["text"]),
                   "the message at the end of the print of %s, %r, names neither the printer nor the PDF file %s" %
                   (ce, m["text"], noi), cheie="mesaj-tiparire")
        d.fisierul_numit_exista(m["text"], "the print of %s" % ce)
        butoane = [e["text"] for e in elemente(a, win=m["idx"], cls="QPushButton")]
        d.mesaj(p, re.escape(m["text"][:30]), butoane[0], "mesaj-tiparire")

    def inchide(self, f, ce):
        self.d.inchide_cu_taste(f)
        self.raspunde_pana_se_inchide(f, ce)

    # The graphic pay slips, four to a page.
    def fluturasi(self):
        d, p = self.d, self.p
        d.loc = "zev FLUTURASI"
        d.ecran.clic_pe(self.comanda("FLUTURASI"), buton=3)
        a, meniu = d.asteapta(p, lambda a: next(iter(ferestre(a, cls="QMenu")), None), "the FLUTURASI menu", 15)
        d.fereastra_noua(meniu, "meniu-fluturasi")
        d.apasa(p, meniu, cls="action", text_re=r"grafici 4 pe pagina")
        inainte = d.pdfuri()
        # Started from the keyboard alone: the focus brought to the command
        # by Tab and the arrows, shown by its frame, and Enter starts it.
        self.la_comanda_cu_tastele("FLUTURASI")
        d.ecran.taste("Return")
        # The employees whose slips are printed: all of them.
        a, f = d.asteapta(p, lambda a: next((f for f in ferestre(a) if elemente(a, win=f["idx"], text="OK !")), None),
                          "the pay slips' choice of employees", 60)
        d.fereastra_noua(f, "fluturasi-angajati", poza=True)
        if d.escape(p, f, "the pay slips' choice of employees"):
            d.verifica(any(g["wid"] == self.fl["wid"] for g in d.arbore(p)["windows"]),
                       "the current-month window is not back after the pay slips' choice was left by Escape")
            d.ecran.clic_pe(self.comanda("FLUTURASI"))
            a, f = d.asteapta(p, lambda a: next((f for f in ferestre(a) if elemente(a, win=f["idx"], text="OK !")),
                                                None), "the pay slips' choice of employees", 60)
        d.apasa(p, f, cls="QPushButton", text="Selecteaza toti angajatii")
        d.apasa(p, f, cls="QPushButton", text="OK !")
        self.mesaj_tiparire("the pay slips", inainte)
        rest = [self.stat[n][self.cap.index("Rest de plata")] for n in self.stat] if "Rest de plata" in self.cap else []
        for fis in d.pdf_nou(inainte, "the graphic pay slips' print"):
            d.verifica_pdf(fis, "the graphic pay slips", [r for r in rest if numar(r)], poza="fluturasi-grafici")
            self.rest_pe_fluturasi(fis)
        d.aceeasi_marime(self.fl, "after the pay slips were printed")

    def pixel(self, fis, x, y):
        """The colour (r, g, b) of a screenshot's pixel."""
        r = subprocess.run(["convert", fis, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "txt:-"],
                           capture_output=True, text=True, check=False).stdout
        m = re.search(r"\((\d+),(\d+),(\d+)", r.split("\n", 1)[-1])
        return tuple(int(v) for v in m.groups()) if m else None

    def la_comanda_cu_tastele(self, caption):
        """Brings the keyboard focus to a command of "Luna curenta" with Tab
        and the arrows only, then checks on a screenshot that the focused
        command carries its frame and the others do not."""
        d, p = self.d, self.p
        d.loc = "zev Luna curenta, keys only > %s" % caption
        d.ecran.activeaza(self.fl["wid"])
        # A click (the right one that chose the slips' kind) may have left the
        # focus there already: the road starts with a key that moves it.
        inainte = d.arbore(p).get("focus")
        tasta = "Tab"
        d.ecran.taste(tasta)
        taste = 1
        d.cand(p, lambda a: a.get("focus") != inainte, 5)
        for _ in range(40):
            a = d.arbore(p)
            focus = a.get("focus")
            comenzi = elemente(a, win=d.index(a, self.fl), cls="foundation::TColorMenuMainCommand")
            tinta = next((c for c in comenzi if c["name"] == caption), None)
            d.trebuie(tinta, "the current-month window shows no command %r" % caption)
            if focus == caption:
                break
            actuala = next((c for c in comenzi if c["name"] == focus), None)
            tasta = "Tab" if actuala is None else ("Down" if actuala["y"] < tinta["y"] else "Up")
            d.ecran.taste(tasta)
            taste += 1
            d.cand(p, lambda a: a.get("focus") != focus, 5)
        d.jurnal("keyboard focus in the current-month window: %r after %d keys (the last %s)" % (focus, taste, tasta))
        d.trebuie(focus == caption, "Tab and the arrows never brought the focus to the command %r of the "
                  "current-month window (it stays on %r)" % (caption, focus))
        poza = d.ecran.poza("luna-focus-" + caption.lower())
        d.ecran.decupeaza(poza, "luna-focus-tastatura", d.ecran.geometrie(int(self.fl["wid"])))
        # The frame: the focused command's left edge is dark, another's is not.
        alta = next((c for c in comenzi if c["name"] != caption and c["h"] > 0), None)
        margine = self.pixel(poza, tinta["x"] + 1, tinta["y"] + tinta["h"] // 2)
        d.verifica(margine is not None and max(margine) < 140 and margine[2] >= margine[0],
                   "the focused command %r shows no focus frame on the screen (its left edge is %s)" %
                   (caption, margine), cheie="cadru-focus")
        if alta:
            m2 = self.pixel(poza, alta["x"] + 1, alta["y"] + alta["h"] // 2)
            d.verifica(m2 is not None and min(m2) > 180, "the command %r, not focused, shows a frame too (%s)" %
                       (alta["name"], m2), cheie="cadru-fara-focus")

    def rest_pe_fluturasi(self, fis):
        """Every employee's slip carries his own net pay, a zero one included:
        on the slip that bears his name, on the line of "Rest de plata"."""
        d = self.d
        if "Rest de plata" not in self.cap:
            d.verifica(False, "zev_stat gives no column 'Rest de plata' to check the slips by")
            return
        box = subprocess.run(["pdftotext", "-bbox", fis, "-"], capture_output=True, text=True).stdout
        cuvinte = []  # (page, x0, y0, x1, y1, word)
        pagina = 0
        for linie in box.splitlines():
            if "<page " in linie:
                pagina += 1
                continue
            m = re.search(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*)</word>',
                          linie)
            if m:
                cuvinte.append((pagina,) + tuple(map(float, m.groups()[:4])) + (html.unescape(m.group(5)),))
        # Where each slip begins: its employee's name. The slips stand in a
        # grid: a slip reaches to the next name right of it and below it.
        nume = {}
        for n in self.stat:
            parti = n.split()
            for i, w in enumerate(cuvinte):
                if parti and w[5] == parti[0] and all(
                        i + k < len(cuvinte) and cuvinte[i + k][5] == parti[k] for k in range(1, min(2, len(parti)))):
                    nume.setdefault(n, []).append(w)
        lipsa = [n for n in self.stat if n not in nume]
        d.verifica(not lipsa, "the graphic pay slips lack the employees %s" % lipsa[:5])
        xs = sorted({round(w[1]) for v in nume.values() for w in v})
        ys = sorted({round(w[2]) for v in nume.values() for w in v})
        gresite = []
        for n, locuri in nume.items():
            asteptat = numar(self.stat[n][self.cap.index("Rest de plata")])
            for w in locuri:
                x1 = min([x for x in xs if x > w[1] + 20] or [10000]) - 5
                y1 = min([y for y in ys if y > w[2] + 20] or [10000]) - 5
                slip = [c for c in cuvinte if c[0] == w[0] and w[1] - 60 <= c[1] < x1 and w[2] - 40 <= c[2] < y1]
                etichete = [c for c in slip if c[5].lower() == "rest"]
                gasit = None
                for e in etichete:
                    pe_rand = sorted((c for c in slip if abs((c[2] + c[4]) / 2 - (e[2] + e[4]) / 2) < 4 and c[1] > e[3]),
                                     key=lambda c: c[1])
                    cifre = [numar(c[5]) for c in pe_rand if numar(c[5]) is not None]
                    if cifre:
                        gasit = cifre[-1]
                if gasit is None or asteptat is None or abs(gasit - asteptat) > 0.005:
                    gresite.append("%s: %r on the slip, %r in the statement" % (n, gasit, asteptat))
        d.verifica(not gresite, "%d graphic pay slips do not carry their employee's net pay: %s" %
                   (len(gresite), "; ".join(gresite[:4])), cheie="rest-fluturasi")
        zero = [n for n in nume if numar(self.stat[n][self.cap.index("Rest de plata")]) == 0]
        d.jurnal("net pay checked on %d slips (%d with nothing to pay: %s)" % (len(nume), len(zero), zero))

    # Month closing by a click on the month, its wizard, and the step back.
    def inchiderea(self):
        d, p = self.d, self.p
        d.loc = "zev month closing"
        d.apasa(p, self.fl, name="LunaLabel")
        a, wiz = d.fereastra(p, r"^Luna urmatoare", "luna-urmatoare")
        if d.escape(p, wiz, "the next-month wizard"):
            d.verifica(any(g["wid"] == self.fl["wid"] for g in d.arbore(p)["windows"]),
                       "the current-month window is not back after the next-month wizard was left by Escape")
            d.apasa(p, self.fl, name="LunaLabel")
            a, wiz = d.fereastra(p, r"^Luna urmatoare", "luna-urmatoare-din-nou")

        def pagina(a):
            """What the wizard shows, or None once it closed."""
            w = d.index(a, wiz)
            if w is None:
                return None
            return tuple(e["text"] for e in elemente(a, win=w) if e["cls"] in ("QLabel", "QPushButton", "QListWidget"))
        preluate = False
        for pas in range(30):
            a = d.arbore(p)
            inainte = pagina(a)
            if inainte is None:
                break
            b = [e for e in elemente(a, win=d.index(a, wiz), cls="QPushButton")
                 if e["enabled"] and e["text"].replace("&", "") in ("Înainte", "Finalizează")]
            d.trebuie(b, "the next-month wizard has no button to go on: %s" %
                      [e["text"] for e in elemente(a, win=d.index(a, wiz), cls="QPushButton")])
            if pas == 1:
                d.ecran.poza("luna-urmatoare-luna-noua")
            if any("sunt preluate ca atare" in (t or "") for t in inainte):
                # The page of what the month carries on: seen on the screen.
                d.ecran.poza("luna-urmatoare-sume-preluate")
                preluate = True
            d.jurnal("next-month wizard: %s" % b[-1]["text"].replace("&", ""))
            d.ecran.clic_pe(b[-1])
            # The next page, or the wizard gone, before the next click (a
            # click that came while the page changed is given again).
            try:
                d.asteapta(p, lambda a: pagina(a) != inainte, "the wizard's next page after %r" % b[-1]["text"], 20,
                           mesaj_permis=True)
            except Esec:
                d.jurnal("the wizard stayed on its page after %r; clicked again" % b[-1]["text"])
        d.verifica(preluate, "the next-month wizard showed no page of the sums carried into the next month")
        a, luna = d.asteapta(p, lambda a: next((e for e in elemente(a, name="LunaLabel")
                                                  if e["text"] != self.luna_initiala), None),
                             "the next month in the current-month window", 120, mesaj_permis=False)
        d.ecran.poza("luna-inchisa")
        d.jurnal("month closed: now %s" % luna["text"])
        # The closing ends with a message naming the month closed and the new one.
        d.mesaj(p, r"a fost închisă", "OK", "luna-inchisa-mesaj")
        d.aceeasi_marime(self.fl, "after the month closed")
        # The hire's second month: his whole working days, not the first
        # month's part again.
        zile_noi = d.element(d.arbore(p), self.fl, name="ZileLabel")["text"].strip()
        zile = self.zile_angajat(None, "angajare-luna-a-doua")
        d.jurnal("%s hired on %s: %s days in the first month, %s in the next (of %s working days)" %
                 (ANGAJAT, DATA_ANGAJARII, ZILE_ANGAJARE, zile, zile_noi))
        d.verifica(numar(zile) == numar(zile_noi), "%s, hired on %s, has %r days worked in the month after his "
                   "hiring, not its %s working days" % (ANGAJAT, DATA_ANGAJARII, zile, zile_noi), cheie="angajare")
        d.loc = "zev Timpul inapoi"
        d.apasa(p, self.fl, name="TimpulInapoi")
        d.mesaj(p, r"trecerea la luna precedenta", "Da", "inapoi-1")
        d.mesaj(p, r"nu vor putea fi recuperate", "Da!", "inapoi-2")
        d.mesaj(p, r"Sigur doriti sa treceti in luna precedenta", "Da", "inapoi-3")
        # The month's data as its closing saved them.
        d.mesaj(p, r"a fost in prealabil salvata.*Doriti sa incarcati situatia lunii", "Da", "inapoi-incarca")
        d.asteapta(p, lambda a: any(e["text"] == self.luna_initiala for e in elemente(a, name="LunaLabel")),
                   "the month %s back after Timpul inapoi" % self.luna_initiala, 120)
        d.ecran.poza("luna-inapoi")
        d.aceeasi_marime(self.fl, "after the step back")

    def sfarsit(self):
        d, p = self.d, self.p
        d.loc = "zev end"
        self.inchide(self.fl, "the current-month window")
        d.fereastra(p, r"^Quendel - Meniul Principal$", "meniu-final")
        d.apasa(p, self.meniu, name="RzBitBtn6")
        stare = d.sfarsitul(p, "zev after Exit")
        d.verifica(stare == 0, "zev ended with status %s" % p.returncode)
