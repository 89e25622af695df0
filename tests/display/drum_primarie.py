"""A town hall's month, short, in the built zev on the real display: written
the README's way for January 2010, made a town hall by the check box of
"Configurare Cifre", its statement printed and a town-hall personal sheet
looked at, its "Decembrie 2009" window used before the sheet's first OK."""

import os
import re

from drum_zev import Zev
from ecran import celule, elemente, ferestre, ruleaza

PRIMARIE = "C:\\Quendel\\Primarie\\"
DESCRIERE = "C:\\Quendel\\Primarie.txt"
ANGAJAT = "POPA ION"
FUNCTIE = "Paznic"
SALAR = "1500"
# A full norm: the town hall's sheet counts it in hours a month.
ORE = "168"
SALAR_TIPARIT = "1.500"
# A staff group total that still bears a teaching group's name: wrong on a
# town hall's documents (its staff is named by its positions).
TOTAL_DIDACTIC = re.compile(r"TOTAL\s+Didactic\b(?!\s+aux)")
# The names only a school's staff, columns and bonuses bear: none stands on a
# town hall's statement or slips, on the screen or printed.
NUME_SCOLARE = re.compile(r"\bdidactic|profesori|(i|î)nv(a|ă)(t|ţ|ț)atori|dirigen(t|ţ|ț)ie", re.IGNORECASE)


class Primarie(Zev):
    nume = "zev (town hall)"

    def ruleaza(self):
        d = self.d
        d.loc = "town hall: written"
        self.scrie_primaria()
        self.p = d.porneste("zev-primarie", ["bash", "scripts/run-zev.sh", DESCRIERE])
        a, self.meniu = d.fereastra(self.p, r"^Quendel - Meniul Principal$", "primarie-meniu", timp=90)
        self.comutatorul()
        self.fisa_primariei()
        self.luna()
        self.statul_primariei()
        self.fluturasii_primariei()
        # The current-month window closed, then zev's Exit.
        self.sfarsit()

    def scrie_primaria(self):
        """As the README adds an institution: the demo writer with no
        employees for January 2010, and a description file naming its folder."""
        d = self.d
        env = dict(os.environ, QUENDEL_ROOT=d.radacina)
        r = ruleaza([os.path.join(d.build, "tools", "quendel-demo"), PRIMARIE, "0", "2010", "1"], env)
        d.trebuie(r.returncode == 0, "quendel-demo failed to write the town hall: %s" % r.stderr[-2000:])
        with open(d.cale_nativa(DESCRIERE), "w", newline="") as f:
            f.write('denumire "Primaria Comunei Demo"\r\ndirector "Popa Vasile"\r\nsecretar "Ene Maria"\r\n'
                    'adresa "%s"\r\n' % PRIMARIE)

    def comutatorul(self):
        """The switch: "Folosesc fisa personala scurta (pentru primarii)" on
        the sixth page of "Configurare Cifre", ticked by a click and kept by OK."""
        d, p = self.d, self.p
        d.loc = "town hall: Configurare Cifre > Alte informatii (2)"
        d.apasa(p, self.meniu, name="RzBitBtn3")
        a, cfg = d.fereastra(p, r"^Quendel$", "primarie-meniu-configurare", cls="shell::TMeniuConfigurare")
        d.apasa(p, cfg, name="RzBitBtn4")
        a, cifre = d.fereastra(p, r"^Quendel- Configurare Cifre$", "primarie-configurare-cifre")
        self.pagina(cifre, "Alte informatii (2)")
        bifa = d.element(d.arbore(p), cifre, name="FolosescFisaPersonalaScurta")
        d.verifica(not bifa.get("checked"), "a new institution starts as a town hall")
        d.ecran.clic(bifa["x"] + 8, bifa["y"] + bifa["h"] // 2)
        a, ok = d.cand(p, lambda a: d.element(a, cifre, name="FolosescFisaPersonalaScurta").get("checked"))
        d.ecran.poza("primarie-comutator")
        d.trebuie(ok, "a click did not tick \"Folosesc fisa personala scurta (pentru primarii)\"")
        d.apasa(p, cifre, name="BitBtnOK")
        self.raspunde_pana_se_inchide(cifre, "the payroll figures")
        a, cfg = d.fereastra(p, r"^Quendel$", "primarie-meniu-configurare-dupa", cls="shell::TMeniuConfigurare")
        if not d.escape(p, cfg, "the configuration menu"):
            self.inchide(cfg, "the configuration menu")
        d.fereastra(p, r"^Quendel - Meniul Principal$", "primarie-meniu-dupa-configurare")

    def fisa_primariei(self):
        """The employee list's Adauga gives the town hall's personal sheet:
        its December 2009 button and CONTURI in sight; Escape closes it."""
        d, p = self.d, self.p
        d.loc = "town hall: Lista Angajati > Adauga"
        d.apasa(p, self.meniu, name="RzBitBtn2")
        a, lista = d.fereastra(p, r"^Lista Angajati$", "primarie-lista-angajati")
        # Its first employee, on a non-teaching position: the town hall's
        # sheet offers only those.
        d.apasa(p, lista, name="RzBitBtn2")
        a, fisa = d.fereastra(p, r"(?i)^Fisa personala", "primarie-fisa-noua")
        self.scrie_peste(fisa, "EditNume", ANGAJAT)
        d.trebuie(self.in_vedere_fisa(fisa, "ComboBaza"), "the new employee's sheet shows no ComboBaza")
        self.alege_din_combo(fisa, "ComboBaza", FUNCTIE)
        # A full norm, at his salary.
        for nume, text in (("EditOre", ORE), ("EditSalar", SALAR)):
            d.trebuie(self.in_vedere_fisa(fisa, nume), "the new employee's sheet shows no %s" % nume)
            self.scrie_peste(fisa, nume, text)
        self.decembrie_pe_fisa_noua(fisa)
        d.loc = "town hall: Lista Angajati > Adauga"
        d.apasa(p, fisa, name="BitBtn1")
        self.raspunde_pana_se_inchide(fisa, "the new employee's sheet", raspunsuri=("Da", "OK"))
        a, rand = d.asteapta(p, lambda a: next((c for c in celule(a, "VT", d.index(a, lista))
                                                if c["c"] == 0 and c["t"].startswith(ANGAJAT) and c["h"] > 0), None),
                             "%s in the employee list" % ANGAJAT, 15)
        d.ecran.clic_pe(rand)
        d.apasa(p, lista, name="RzBitBtn4")
        a, fisa = d.fereastra(p, r"(?i)^Fisa personala", "primarie-fisa-personala")
        d.loc = "town hall: personal sheet"
        d.verifica(elemente(a, win=d.index(a, fisa), text="Selectati functia de baza:"),
                   "Adauga on a town hall opened the school's personal sheet, not the town hall's")
        for nume, text in (("BitBtnDec1", "Decembrie 2009"), ("BitBtnConturi", "CONTURI")):
            e = self.in_vedere_fisa(fisa, nume)
            if not d.verifica(e, "the town hall's personal sheet shows no button %r (%s)" % (text, nume)):
                continue
            d.verifica(e["text"].replace("&", "") == text and e["enabled"],
                       "the town hall's personal sheet's %s reads %r (enabled %s), not %r" %
                       (nume, e["text"], e["enabled"], text))
            d.ecran.poza("primarie-fisa-" + nume.lower())
            d.jurnal("town hall's personal sheet: %r in sight" % text)
        # Escape closes as Renunt does: the question whether to drop what
        # was typed, answered OK.
        d.ecran.activeaza(fisa["wid"])
        d.ecran.taste("Escape")

        def raspuns(a):
            return (d.mesaje_deschise(a) or [None])[0] or (
                None if any(g["wid"] == fisa["wid"] for g in a["windows"]) else "inchisa")
        a, r = d.cand(p, raspuns, 15)
        if not d.verifica(r, "Escape did nothing in the town hall's personal sheet (neither closed it nor asked)"):
            d.apasa(p, fisa, name="BitBtnRenunt")
            a, r = d.asteapta(p, raspuns, "Renunt to close the town hall's personal sheet", 15, mesaj_permis=True)
        if r != "inchisa":
            d.jurnal("closing the town hall's personal sheet asks %r" % r["text"])
            d.verifica("toate modificarile" in r["text"], "closing the town hall's personal sheet asks %r, not "
                       "whether to drop what was typed" % r["text"])
            d.mesaj(p, re.escape(r["text"][:30]), "OK", "primarie-fisa-escape")
            d.inchisa(p, fisa, "the town hall's personal sheet to close after OK", 15)
        d.verifica(any(g["wid"] == lista["wid"] for g in d.arbore(p)["windows"]),
                   "the town hall's personal sheet closed by Escape did not bring back the employee list")
        if not d.escape(p, lista, "the employee list"):
            self.inchide(lista, "the employee list")
        d.fereastra(p, r"^Quendel - Meniul Principal$", "primarie-meniu-dupa-lista")

    def decembrie_pe_fisa_noua(self, fisa):
        """"Cifrele din Decembrie 2009" on the new sheet, before its first OK
        (it once answered "Ok" with "Exception / tip incompatibil"): the
        salary typed and Ok pressed close it with no error window."""
        d, p = self.d, self.p
        d.loc = "town hall: new sheet > Decembrie 2009"
        e = self.in_vedere_fisa(fisa, "BitBtnDec1")
        d.trebuie(e, "the new employee's sheet shows no \"Decembrie 2009\"")
        d.ecran.clic_pe(e)
        a, dec = d.fereastra(p, r"^Cifrele din Decembrie 2009$", "primarie-fisa-noua-decembrie-2009")
        self.scrie_peste(dec, "KytNumEdit1", SALAR)
        d.ecran.poza("primarie-fisa-noua-decembrie-2009-tastat")
        d.apasa(p, dec, name="BitBtn1")

        def dupa_ok(a):
            return (d.mesaje_deschise(a) or [None])[0] or (
                None if any(g["wid"] == dec["wid"] for g in a["windows"]) else "inchisa")
        a, r = d.cand(p, dupa_ok, 15)
        d.ecran.poza("primarie-fisa-noua-dupa-decembrie-2009")
        if r == "inchisa":
            d.jurnal("the December 2009 window on a new sheet: Ok closed it")
            return
        d.verifica(False, "Ok in the December 2009 window on a new sheet showed %r" %
                   (r["text"] if r else "nothing and stayed open"))
        if r:
            d.mesaj(p, re.escape(r["text"][:30]), "OK", "primarie-fisa-noua-decembrie-2009-eroare")
        if any(g["wid"] == dec["wid"] for g in d.arbore(p)["windows"]):
            d.apasa(p, dec, name="BitBtn2")
            d.inchisa(p, dec, "the December 2009 window to close by Renunt", 15)

    def in_vedere_fisa(self, fisa, nume, pasi=12):
        """A button of the sheet's scrolled view, whole inside the view,
        brought there by the wheel over the view's left margin; None when it
        is not on the sheet at all."""
        d, p = self.d, self.p
        for _ in range(pasi):
            a = d.arbore(p)
            v = d.element(a, fisa, name="ScrollBox1")
            e = next(iter(elemente(a, win=d.index(a, fisa), name=nume)), None)
            if e is None or e["h"] <= 0:
                return None
            if v["y"] <= e["y"] and e["y"] + e["h"] <= v["y"] + v["h"]:
                return e
            d.ecran.roata({"x": v["x"] + 2, "y": v["y"] + v["h"] // 2, "w": 4, "h": 4}, jos=e["y"] > v["y"], pasi=3)
            d.cand(p, lambda a: next(iter(elemente(a, win=d.index(a, fisa), name=nume)), e)["y"] != e["y"], 5)
        return None

    def statul_primariei(self):
        """The statement: no staff group totalled as "Didactic", on the
        screen and in its PDF, which is A4 with its figures inside the page
        and every group total the window shows."""
        d, p = self.d, self.p
        d.loc = "town hall: statement"
        d.ecran.clic_pe(self.comanda("STAT DE SALARII"))
        a, st = d.fereastra(p, r"", "primarie-stat-de-plata", cls="month::TStatDePlata")
        self.st = st
        totaluri = sorted({re.sub(r"\s+", " ", c["t"].lstrip("*")).strip() for c in celule(a, "Stat", d.index(a, st))
                           if c["c"] == 1 and c["t"].lstrip("*").startswith("TOTAL")})
        d.jurnal("town hall's statement totals: %s" % totaluri)
        scolare = sorted({c["t"] for c in celule(a, "Stat", d.index(a, st)) if NUME_SCOLARE.search(c["t"])})
        d.verifica(not scolare, "the town hall's statement window shows school names: %s" % scolare[:5])
        d.verifica(not [t for t in totaluri if TOTAL_DIDACTIC.search(t)],
                   "the town hall's statement totals a staff group as \"Didactic\": %s" % totaluri)
        inainte = d.pdfuri()
        d.apasa(p, st, name="SpeedButton3")
        a, f = d.fereastra(p, r"^Tiparire state de plata$", "primarie-tiparire-grupe")
        d.apasa(p, f, cls="QPushButton", text="Tipareste")
        d.inchisa(p, f, "the choice of groups to close")
        a, f = d.fereastra(p, r"^Tiparire state de plata$", "primarie-tiparire-pagini")
        d.apasa(p, f, cls="QPushButton", text="Tipareste")
        self.mesaj_tiparire("the town hall's statement", inainte)
        for fis in d.pdf_nou(inainte, "the town hall's statement print"):
            text = d.verifica_pdf(fis, "the town hall's statement", [ANGAJAT, FUNCTIE, SALAR_TIPARIT, "TOTAL GENERAL"]
                                  + [t for t in totaluri if t != "TOTAL"], poza="primarie-stat-pdf")
            grupe = sorted({re.sub(r"\s+", " ", m.group(0)).strip() for m in re.finditer(r"TOTAL [A-Z][\w ,.]*", text)})
            d.jurnal("the town hall's printed statement totals: %s" % grupe)
            d.verifica([g for g in grupe if g != "TOTAL GENERAL"], "the town hall's printed statement totals no staff "
                       "group: %s" % grupe)
            gresite = [l.strip() for l in text.splitlines() if TOTAL_DIDACTIC.search(l)]
            d.verifica(not gresite, "the town hall's printed statement totals a staff group as \"Didactic\": %s" %
                       gresite[:3])
            scolare = sorted({m.group(0) for m in NUME_SCOLARE.finditer(text)})
            d.verifica(not scolare, "the town hall's printed statement bears school names: %s" % scolare)
        if not d.escape(p, st, "the town hall's statement window"):
            self.inchide(st, "the town hall's statement window")
        d.fereastra(p, r"^Quendel - Luna curenta$", "primarie-luna-dupa-stat")

    def fluturasii_primariei(self):
        """The graphic slips, every employee chosen: none bears a school name
        (no "Spor de dirigentie" of the school's bonuses)."""
        d, p = self.d, self.p
        d.loc = "town hall: FLUTURASI"
        # The graphic slips chosen on the command's menu (a new institution
        # starts with the text slips).
        d.ecran.clic_pe(self.comanda("FLUTURASI"), buton=3)
        a, meniu = d.asteapta(p, lambda a: next(iter(ferestre(a, cls="QMenu")), None), "the FLUTURASI menu", 15)
        d.apasa(p, meniu, cls="action", text_re=r"grafici 4 pe pagina")
        inainte = d.pdfuri()
        d.ecran.clic_pe(self.comanda("FLUTURASI"))
        a, f = d.asteapta(p, lambda a: next((f for f in ferestre(a) if elemente(a, win=f["idx"], text="OK !")), None),
                          "the town hall's pay slips' choice of employees", 60)
        d.fereastra_noua(f, "primarie-fluturasi-angajati", poza=True)
        d.apasa(p, f, cls="QPushButton", text="Selecteaza toti angajatii")
        d.apasa(p, f, cls="QPushButton", text="OK !")
        self.mesaj_tiparire("the town hall's pay slips", inainte)
        for fis in d.pdf_nou(inainte, "the town hall's pay slips' print"):
            text = d.verifica_pdf(fis, "the town hall's pay slips", [ANGAJAT], poza="primarie-fluturasi-pdf")
            scolare = sorted({m.group(0) for m in NUME_SCOLARE.finditer(text)})
            d.jurnal("the town hall's pay slips: school names %s" % scolare)
            d.verifica(not scolare, "the town hall's pay slips bear school names: %s" % scolare)
