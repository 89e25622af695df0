"""The month's main road in the built zev, on the real display."""

import os
import re

from ecran import Program, Esec, celule, elemente, ferestre

# A personal code that fails its check digit (1 would pass).
CNP_GRESIT = "1800101380002"
ANGAJAT = "Marinescu"
VALOARE = "123"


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
        self.p = d.porneste("zev", ["bash", "scripts/run-zev.sh"])
        a, self.meniu = d.fereastra(self.p, r"^Quendel - Meniul Principal$", "meniu-principal", timp=90)
        self.angajati()
        self.configurare()
        self.luna()
        self.statul()
        self.fluturasi()
        self.inchiderea()
        self.sfarsit()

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
        d.aceeasi_marime(lista, "when the personal sheet opened")
        cnp = d.element(a, fisa, name="EditCNP")
        d.ecran.clic_pe(cnp)
        d.asteapta(p, lambda a: a.get("focus") == "EditCNP", "the focus in EditCNP", 15)
        d.ecran.taste("Home")
        d.ecran.scrie(CNP_GRESIT)
        a = d.arbore(p)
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
        d.apasa(p, fisa, name="BitBtnRenunt")
        self.raspunde_pana_se_inchide(fisa, "the personal sheet")
        d.aceeasi_marime(lista, "after the personal sheet closed")
        d.apasa(p, lista, name="RzBitBtn1", rezerva=lambda: d.inchide_cu_taste(lista))
        d.inchisa(p, lista, "the employee list to close on Exit")
        d.fereastra(p, r"^Quendel - Meniul Principal$", "meniu-dupa-lista")
        d.aceeasi_marime(self.meniu, "after the employee list closed")

    # The configuration menu gives way to the payroll figures and comes back
    # where it stood.
    def configurare(self):
        d, p = self.d, self.p
        d.loc = "zev main menu > Configurare"
        d.apasa(p, self.meniu, name="RzBitBtn3")
        a, cfg = d.fereastra(p, r"^Quendel$", "meniu-configurare", cls="shell::TMeniuConfigurare")
        d.loc = "zev Configurare > Cifre"
        d.apasa(p, cfg, name="RzBitBtn4")
        a, cifre = d.fereastra(p, r"^Quendel- Configurare Cifre$", "configurare-cifre")
        d.apasa(p, cifre, name="BitBtnRenunt")
        self.raspunde_pana_se_inchide(cifre, "the payroll figures")
        d.fereastra(p, r"^Quendel$", "meniu-configurare-dupa", cls="shell::TMeniuConfigurare")
        d.aceeasi_marime(cfg, "after the payroll figures closed")
        self.inchide(cfg, "the configuration menu")
        d.fereastra(p, r"^Quendel - Meniul Principal$", "meniu-dupa-configurare")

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
        luna = d.element(a, self.fl, name="LunaLabel")
        self.luna_initiala = luna["text"]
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
            a = d.arbore(p)
            tinta = next(c for c in celule(a, "Stat", d.index(a, st)) if c["r"] == rand and c["c"] == col)
            d.trebuie(self.vizibila(a, st, tinta), "the cell %s / Prime stays out of view" % ANGAJAT)
        # The number and name columns stand fixed in a view of their own over the grid's left edge.
        w = d.index(a, st)
        nume = next((c for c in celule(a, "Stat_fixe", w) if c["r"] == rand and c["c"] == 1 and c["w"] > 0),
                    None) or next(c for c in celule(a, "Stat", w) if c["r"] == rand and c["c"] == 1)
        d.verifica(self.vizibila(a, st, nume), "the statement's name column scrolled out of view with the grid: the "
                   "row edited at the column Prime shows no employee's name", cheie="nume-fix")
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
        self.inchide(st, "the statement window")
        d.fereastra(p, r"^Quendel - Luna curenta$", "luna-dupa-stat")
        d.aceeasi_marime(self.fl, "after the statement window closed")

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
        d.apasa(p, f, cls="QPushButton", text="Tipareste")
        d.inchisa(p, f, "the choice of groups to close")
        a, f = d.fereastra(p, r"^Tiparire state de plata$", "tiparire-pagini")
        d.apasa(p, f, cls="QPushButton", text="Tipareste")
        self.mesaj_tiparire("the payroll statement", inainte)
        rest = [self.stat[n][self.cap.index("Rest de plata")] for n in self.stat] if "Rest de plata" in self.cap else []
        for fis in d.pdf_nou(inainte, "the statement's print"):
            d.verifica_pdf(fis, "the payroll statement", [r for r in rest if numar(r)], poza="stat-de-plata-pdf")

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
        d.ecran.clic_pe(self.comanda("FLUTURASI"))
        # The employees whose slips are printed: all of them.
        a, f = d.asteapta(p, lambda a: next((f for f in ferestre(a) if elemente(a, win=f["idx"], text="OK !")), None),
                          "the pay slips' choice of employees", 60)
        d.fereastra_noua(f, "fluturasi-angajati", poza=True)
        d.apasa(p, f, cls="QPushButton", text="Selecteaza toti angajatii")
        d.apasa(p, f, cls="QPushButton", text="OK !")
        self.mesaj_tiparire("the pay slips", inainte)
        rest = [self.stat[n][self.cap.index("Rest de plata")] for n in self.stat] if "Rest de plata" in self.cap else []
        for fis in d.pdf_nou(inainte, "the graphic pay slips' print"):
            d.verifica_pdf(fis, "the graphic pay slips", [r for r in rest if numar(r)], poza="fluturasi-grafici")
        d.aceeasi_marime(self.fl, "after the pay slips were printed")

    # Month closing by a click on the month, its wizard, and the step back.
    def inchiderea(self):
        d, p = self.d, self.p
        d.loc = "zev month closing"
        d.apasa(p, self.fl, name="LunaLabel")
        a, wiz = d.fereastra(p, r"^Luna urmatoare", "luna-urmatoare")

        def pagina(a):
            """What the wizard shows, or None once it closed."""
            w = d.index(a, wiz)
            if w is None:
                return None
            return tuple(e["text"] for e in elemente(a, win=w) if e["cls"] in ("QLabel", "QPushButton", "QListWidget"))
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
            d.jurnal("next-month wizard: %s" % b[-1]["text"].replace("&", ""))
            d.ecran.clic_pe(b[-1])
            # The next page, or the wizard gone, before the next click (a
            # click that came while the page changed is given again).
            try:
                d.asteapta(p, lambda a: pagina(a) != inainte, "the wizard's next page after %r" % b[-1]["text"], 20,
                           mesaj_permis=True)
            except Esec:
                d.jurnal("the wizard stayed on its page after %r; clicked again" % b[-1]["text"])
        a, luna = d.asteapta(p, lambda a: next((e for e in elemente(a, name="LunaLabel")
                                                  if e["text"] != self.luna_initiala), None),
                             "the next month in the current-month window", 120, mesaj_permis=False)
        d.ecran.poza("luna-inchisa")
        d.jurnal("month closed: now %s" % luna["text"])
        # The closing ends with a message naming the month closed and the new one.
        d.mesaj(p, r"a fost închisă", "OK", "luna-inchisa-mesaj")
        d.aceeasi_marime(self.fl, "after the month closed")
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
        try:
            stare = p.wait(60)
        except Exception:  # noqa: BLE001
            raise Esec("zev did not end within 60 s after Exit")
        d.verifica(stare == 0, "zev ended with status %s" % stare)
