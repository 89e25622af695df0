"""The tax sheets' road in the built ravenel, on the real display."""

import os
import re
import subprocess

from ecran import Program, DrumOprit, Esec, celule, elemente, ferestre
from ecran import ruleaza as ruleaza_program

BAZA = "C:\\Program Files\\Morvane SOFT\\Orbanel\\Db\\CENTRALIZATOR.FDB"
INDEX = ("C:\\Users\\User\\AppData\\Roaming\\Morvane SOFT\\ProgFiles\\Program Files\\Morvane SOFT\\Orbanel\\import\\"
         "import_zev.txt")
LICEU = "C:\\Quendel\\Liceu\\"
# A sheet added by hand: a valid personal code.
CNP_NOU = "1710101380011"
NUME_NOU = "POPA ION"
ADRESA_NOUA = "JUD. VALCEA, RAMNICU VALCEA, STR. MORILOR 7"


class Ravenel(Program):
    nume = "ravenel"

    def ruleaza(self):
        d = self.d
        d.loc = "ravenel start"
        self.pregateste()
        self.p = d.porneste("ravenel", ["bash", "scripts/run-ravenel.sh"])
        a, self.main = d.fereastra(self.p, r"", "ravenel", timp=90, cls="taxsheets::TFiseFiscale2005Main")
        self.angajator()
        self.preluare()
        self.adauga()
        self.reactioneaza("after a sheet was added")
        self.modifica()
        self.formular_210()
        self.borderou()
        self.discheta()
        self.sfarsit()

    def pregateste(self):
        """The consolidation database, as the run command fills it: a school
        of 2010 beside the demo, zev's export mode and the loader. Done here
        only while the run command does not do it itself."""
        d = self.d
        with open(os.path.join(d.surse, "scripts", "run-ravenel.sh")) as f:
            if "CENTRALIZATOR" in f.read():
                return
        env = dict(os.environ, QUENDEL_ROOT=d.radacina, QUENDEL_HEADLESS="1")
        unelte = os.path.join(d.build, "tools")

        def ruleaza(*cmd, **extra):
            r = ruleaza_program(list(cmd), dict(env, **extra))
            d.trebuie(r.returncode == 0, "%s failed (%s): %s" % (os.path.basename(cmd[0]), r.returncode,
                                                                  (r.stdout + r.stderr)[-2000:]))
        ini = os.path.join(d.radacina, "c", "Quendel", "ListaInfoUnitate.ini")
        if not os.path.exists(ini):
            # The demo school and the institution list, as zev's run command writes them.
            ruleaza("bash", os.path.join(d.surse, "scripts", "run-zev.sh"), QUENDEL_NO_BUILD="1", BUILD_DIR=d.build,
                    QUENDEL_MENU_MS="0")
        ruleaza(os.path.join(unelte, "quendel-demo"), LICEU, "6", "2010", "1")
        with open(ini, "rb") as f:
            text = f.read()
        if b"Liceul Teoretic Demo" not in text:
            text = text.replace(b"TotalUnitati=1", b"TotalUnitati=2")
            text += (b"[u1]\r\nDenumire=Liceul Teoretic Demo\r\nAdresa=Str. Libertatii 3, Ramnicu Valcea\r\n"
                     b"Director=Stanescu Dan\r\nCine intocmeste statul=Vasilescu Elena\r\nContabil=Ionescu Maria\r\n"
                     b"Prefix BD=C:\\Quendel\\Liceu\r\n")
            with open(ini, "wb") as f:
                f.write(text)
        ruleaza(os.path.join(d.build, "apps", "zev", "zev"), "pregateste_centralizator",
                QUENDEL_NOW="2011-01-20 09:00:00")
        ruleaza(os.path.join(unelte, "centralizator", "quendel-centralizator"), BAZA, INDEX)

    def scrie_in(self, f, nume, text):
        """Types over what an edit holds, as a user does: click, select all, type."""
        d, p = self.d, self.p
        d.apasa(p, f, name=nume)
        d.asteapta(p, lambda a: a.get("focus") == nume, "the focus in %s" % nume, 15)
        d.ecran.taste("ctrl+a", "BackSpace")
        d.ecran.scrie(text)
        a, _ = d.cand(p, lambda a: d.element(a, f, name=nume)["text"] == text)
        e = d.element(a, f, name=nume)
        d.verifica(e["text"] == text, "typing %r into %s of %r gave %r" % (text, nume, f["title"], e["text"]))

    def angajator(self):
        d, p = self.d, self.p
        d.loc = "ravenel Configurare angajator"
        d.apasa(p, self.main, name="RzBitBtn7")
        a, f = d.fereastra(p, r"^Configurare angajator$", "ravenel-angajator")
        self.scrie_in(f, "Edit1", "4318725")
        self.scrie_in(f, "Edit2", "LICEUL TEORETIC DEMO")
        self.scrie_in(f, "Edit3", "RAMNICU VALCEA, STR. LIBERTATII 3")
        d.apasa(p, f, name="RzBitBtn1")
        d.inchisa(p, f, "the employer's window to close on Ok")
        d.aceeasi_marime(self.main, "after the employer's window closed")

    def preluare(self):
        d, p = self.d, self.p
        d.loc = "ravenel import wizard"
        d.apasa(p, self.main, name="RzBitBtn6")
        a, f = d.fereastra(p, r"^Preluare fise fiscale", "ravenel-preluare")
        linii = [c["t"] for c in celule(a, "CKL", d.index(a, f))]
        d.jurnal("statements offered: %s" % linii)
        d.verifica(any("Liceul Teoretic Demo" in l for l in linii),
                   "the import wizard offers no statement of the school of 2010: %s" % linii)
        for pas in range(3):
            a = d.arbore(p)
            if not any(g["wid"] == f["wid"] for g in a["windows"]):
                break
            if pas:
                d.ecran.poza("ravenel-preluare-pas%d" % pas)
            d.apasa(p, f, name="RzBitBtn2")
        # The import asks for the addresses it cannot find: each message is
        # a window that waits for its OK.
        while True:
            def gata(a):
                if not any(g["wid"] == f["wid"] for g in a["windows"]):
                    return "gata"
                return "mesaj" if d.mesaje_deschise(a) else None
            a, r = d.asteapta(p, gata, "the import wizard to close after the import", 120, mesaj_permis=True)
            if r == "gata":
                break
            m = d.mesaje_deschise(a)[0]
            d.jurnal("import message: %r" % m["text"])
            d.mesaj(p, re.escape(m["text"][:40]), "OK", "ravenel-mesaj-preluare")
        d.aceeasi_marime(self.main, "after the import")

    def lista(self, nume):
        d, p = self.d, self.p
        d.apasa(p, self.main, name="RzBitBtn1")
        return d.fereastra(p, r"^Lista fise fiscale", nume)

    def adauga(self):
        d, p = self.d, self.p
        d.loc = "ravenel list > Adauga"
        a, lista = self.lista("ravenel-lista")
        self.lista_f = lista
        d.apasa(p, lista, name="RzBitBtn3")
        a, ed = d.fereastra(p, r"^Fisa Fiscala$", "ravenel-fisa-noua")
        self.scrie_in(ed, "RzEdit1", CNP_NOU)
        self.scrie_in(ed, "RzEdit2", NUME_NOU)
        self.scrie_in(ed, "RzEdit3", "JUD. VALCEA, RAMNICU VALCEA, STR. TUDOR VLADIMIRESCU 2")
        self.data_angajarii(ed)
        d.apasa(p, ed, name="RzBitBtn1")
        d.inchisa(p, ed, "the new sheet's editor to close on Ok (a valid personal code)")
        a = d.arbore(p)
        if not d.verifica(any(g["wid"] == lista["wid"] for g in a["windows"]),
                          "the list of sheets closed with the new sheet's editor", cheie="ravenel-lista"):
            return
        a, _ = d.asteapta(p, lambda a: any(c["t"].startswith(NUME_NOU) for c in a["cells"]),
                          "the new sheet %s in the list" % NUME_NOU, 20)
        d.aceeasi_marime(lista, "after the new sheet's editor closed")
        d.apasa(p, lista, name="RzBitBtn1")
        d.inchisa(p, lista, "the list to close on Exit")

    def data_angajarii(self, ed):
        """The hiring date typed over its field (select all, the digits, Tab):
        a date that does not exist and one outside the sheet's year are
        refused with a message where they are typed, the date before staying;
        a whole date of the year is taken. Its calendar, opened by Alt+Down,
        ends by Escape alone: the sheet stays on the screen. The box is then
        unticked, the sheet as the road had it."""
        d, p = self.d, self.p
        d.loc = "ravenel new sheet > data angajarii"
        camp = "RzDateTimeEdit1"
        d.apasa(p, ed, name="RzCheckBox1")
        d.asteapta(p, lambda a: d.element(a, ed, name=camp)["enabled"], "the hiring date's field enabled", 15)
        inainte = d.element(d.arbore(p), ed, name=camp)["text"]

        def tasteaza(cifre):
            d.apasa(p, ed, name=camp)
            d.asteapta(p, lambda a: a.get("focus") == camp, "the focus in %s" % camp, 15)
            d.ecran.taste("ctrl+a")
            d.ecran.scrie(cifre)
            d.ecran.taste("Tab")
        for cifre, motiv in (("31022010", r"31/02/2010 nu există"), ("15032011", r"din anul 2010")):
            tasteaza(cifre)
            d.mesaj(p, motiv, "OK", "ravenel-data-refuzata")
            text = d.element(d.arbore(p), ed, name=camp)["text"]
            d.verifica(text == inainte, "the hiring date shows %r after %s was refused, not the %r it had" %
                       (text, cifre, inainte))
        tasteaza("15032010")
        a, _ = d.cand(p, lambda a: d.mesaje_deschise(a) or d.element(a, ed, name=camp)["text"] == "15/03/2010")
        d.verifica(not d.mesaje_deschise(a), "15/03/2010 typed as the hiring date gave a message: %s" %
                   [m["text"] for m in d.mesaje_deschise(a)])
        text = d.element(a, ed, name=camp)["text"]
        d.verifica(text == "15/03/2010", "typing 15032010 over the hiring date gave %r" % text)
        # The calendar under the field, and Escape.
        d.apasa(p, ed, name=camp)
        d.asteapta(p, lambda a: a.get("focus") == camp, "the focus in %s" % camp, 15)
        d.ecran.taste("alt+Down")
        a, cal = d.asteapta(p, lambda a: next(iter(ferestre(a, cls="QCalendarWidget")), None),
                            "the hiring date's calendar", 15)
        d.fereastra_noua(cal, "ravenel-calendar", poza=True)
        d.ecran.taste("Escape")
        a, _ = d.asteapta(p, lambda a: not ferestre(a, cls="QCalendarWidget"), "the calendar to close on Escape", 15)
        d.verifica(any(g["wid"] == ed["wid"] for g in a["windows"]),
                   "Escape in the hiring date's calendar closed the sheet's editor too")
        text = d.element(a, ed, name=camp)["text"]
        d.verifica(text == "15/03/2010", "the hiring date shows %r after its calendar was left by Escape" % text)
        d.apasa(p, ed, name="RzCheckBox1")
        d.asteapta(p, lambda a: not d.element(a, ed, name=camp)["enabled"], "the hiring date's field disabled", 15)

    def reactioneaza(self, cand):
        """The main window still answers a click: its employer window opens and closes."""
        d, p = self.d, self.p
        d.loc = "ravenel main window " + cand
        d.apasa(p, self.main, name="RzBitBtn7")
        try:
            a, f = d.fereastra(p, r"^Configurare angajator$", "ravenel-angajator-din-nou", timp=20)
        except Esec as e:
            if not d.verifica(False, "the main window no longer reacts %s: %s" % (cand, e), cheie="ravenel-reactie"):
                if "ravenel-reactie" in d.cunoscute_chei:
                    raise DrumOprit("it needs the main window")
            raise Esec("the rest of the road needs the main window")
        # Left by Escape, as by its Renunt.
        if not d.escape(p, f, "the employer's window"):
            d.apasa(p, f, name="RzBitBtn2")
            d.inchisa(p, f, "the employer's window to close on Renunt")

    def modifica(self):
        d, p = self.d, self.p
        d.loc = "ravenel list > Modifica"
        a, lista = self.lista("ravenel-lista-2")
        rand = [c for c in a["cells"] if c["win"] == d.index(a, lista) and c["t"].startswith(NUME_NOU) and c["h"] > 0]
        d.trebuie(rand, "the list shows no row of the new sheet %s" % NUME_NOU)
        d.ecran.clic_pe(rand[0])
        d.apasa(p, lista, name="RzBitBtn4")
        a, ed = d.fereastra(p, r"^Fisa Fiscala$", "ravenel-fisa")
        e = d.element(a, ed, name="RzEdit1")
        d.verifica(e["text"] == CNP_NOU, "the sheet opened by Modifica shows the code %r, not %s" % (e["text"], CNP_NOU))
        self.scrie_in(ed, "RzEdit3", ADRESA_NOUA)
        d.apasa(p, ed, name="RzBitBtn1")
        d.inchisa(p, ed, "the sheet's editor to close on Ok")
        d.aceeasi_marime(lista, "after the sheet's editor closed")
        if not d.escape(p, lista, "the list of sheets"):
            d.apasa(p, lista, name="RzBitBtn1")
            d.inchisa(p, lista, "the list to close on Exit")

    def meniu_rapoarte(self, *cale):
        """Rapoarte, then the entries of the path, submenu by submenu."""
        d, p = self.d, self.p
        d.apasa(p, self.main, name="RzMenuButton1")
        a, m = d.asteapta(p, lambda a: next(iter(ferestre(a, cls="QMenu")), None), "the Rapoarte menu", 15)
        for i, text in enumerate(cale):
            d.apasa(p, m, cls="action", text=text)
            if i + 1 < len(cale):
                urm = cale[i + 1]
                a, m = d.asteapta(p, lambda a: next((f for f in ferestre(a, cls="QMenu")
                                                     if elemente(a, win=f["idx"], cls="action", text=urm)), None),
                                  "the submenu with %r" % urm, 15)

    def contact(self, nume):
        d, p = self.d, self.p
        a, f = d.fereastra(p, r"^Informatii suplimentare$", nume)
        self.scrie_in(f, "RzEdit1", "Ionescu Maria")
        self.scrie_in(f, "RzEdit2", "Contabil sef")
        self.scrie_in(f, "RzEdit3", "0250 123456")
        d.apasa(p, f, name="RzBitBtn1")

    def tipareste_previzualizarea(self, ce, cifre, poza, nume):
        self.d.tipareste_previzualizarea(self.p, ce, cifre, poza, nume)
        self.d.aceeasi_marime(self.main, "after %s was printed" % ce)

    def formular_210(self):
        """Rapoarte > Toate fisele fiscale > Dupa CNP: the contact window, the
        preview, the print dialog's PDF entry, and the message naming the file."""
        d = self.d
        d.loc = "ravenel form 210"
        self.meniu_rapoarte("Toate fisele fiscale", "Dupa CNP")
        self.contact("ravenel-contact")
        self.tipareste_previzualizarea("form 210", [CNP_NOU, "4318725"], "ravenel-formular-210",
                                       "ravenel-previzualizare")

    def borderou(self):
        """Rapoarte > Borderou de insotire a dischetei > Toate fisele > Dupa
        CNP: the transmittal slip of the diskette, printed."""
        d, p = self.d, self.p
        d.loc = "ravenel transmittal slip"
        self.meniu_rapoarte("Borderou de insotire a dischetei", "Toate fisele", "Dupa CNP")
        a = d.asteapta(p, lambda a: ferestre(a, r"^(Informatii suplimentare|Vizualizare raport)$"),
                       "the transmittal slip's contact window or preview", 60)[0]
        if ferestre(a, r"^Informatii suplimentare$"):
            self.contact("ravenel-borderou-contact")
        self.tipareste_previzualizarea("the transmittal slip", [CNP_NOU, "4318725"], "ravenel-borderou",
                                       "ravenel-borderou-previzualizare")

    def discheta(self):
        """"Copiaza pe discheta": the tax-office file on drive A:, the
        messages on the way answered OK, and the file checked: the employer's
        fiscal code, the sheet added by hand with its personal code."""
        d, p = self.d, self.p
        d.loc = "ravenel Copiaza pe discheta"
        a_drive = os.path.join(d.radacina, "a")
        os.makedirs(a_drive, exist_ok=True)
        inainte = set(os.listdir(a_drive))
        d.apasa(p, self.main, name="RzBitBtn4")
        succes = None
        for _ in range(8):
            def mesaj(a):
                m = d.mesaje_deschise(a)
                return m[0] if m else None
            a, m = d.asteapta(p, mesaj, "the diskette copy's messages", 60, mesaj_permis=True)
            d.jurnal("diskette: %r" % m["text"])
            butoane = [e["text"] for e in elemente(a, win=m["idx"], cls="QPushButton")]
            raspuns = next((b for b in ("OK", "Da", "Yes") if b in butoane), butoane[0])
            d.mesaj(p, re.escape(m["text"][:30]), raspuns, "ravenel-discheta-mesaj")
            if re.search(r"s-a finalizat cu succes|a esuat|nu exista|Eroare", m["text"]):
                succes = m["text"]
                break
        d.verifica(succes and "succes" in succes, "the diskette copy did not end with its success message: %r" %
                   succes)
        noi = sorted(set(os.listdir(a_drive)) - inainte) or sorted(os.listdir(a_drive))
        fisiere = [n for n in noi if re.match(r"210_2010_\d+\.txt$", n, re.I)]
        if not d.verifica(fisiere, "the diskette copy wrote no tax-office file 210_2010_<code>.txt on A: (%s)" % noi):
            return
        cale = os.path.join(a_drive, fisiere[0])
        d.verifica(fisiere[0].lower() == "210_2010_4318725.txt", "the tax-office file on A: is %s, not named after "
                   "the employer's fiscal code 4318725" % fisiere[0])
        with open(cale, "rb") as f:
            text = f.read().decode("cp1250", errors="replace")
        d.verifica("4318725" in text, "the tax-office file %s lacks the employer's fiscal code" % fisiere[0])
        d.verifica(CNP_NOU in text, "the tax-office file %s lacks the sheet %s (%s) added by hand" %
                   (fisiere[0], NUME_NOU, CNP_NOU))
        linii = [l for l in text.splitlines() if l.strip()]
        d.verifica(len(linii) >= 2, "the tax-office file %s has %d lines" % (fisiere[0], len(linii)))
        # The same text as the document's own tax-office file.
        acasa = d.cale_nativa("C:\\Quendel\\Ravenel\\" + fisiere[0])
        if os.path.isfile(acasa):
            with open(acasa, "rb") as f:
                d.verifica(f.read().decode("cp1250", errors="replace") == text,
                           "the tax-office file on A: differs from %s" % acasa)
        d.jurnal("tax-office file %s: %d lines" % (fisiere[0], len(linii)))
        d.aceeasi_marime(self.main, "after the diskette copy")

    def sfarsit(self):
        """Ended by Alt+F4 on its main window, as a user closes any window;
        a question on the way is answered with its first button."""
        d, p = self.d, self.p
        d.loc = "ravenel end"
        d.inchide_cu_taste(self.main)

        def intrebare(a, m):
            butoane = [e["text"] for e in elemente(a, win=m["idx"], cls="QPushButton")]
            d.jurnal("Alt+F4 on ravenel asks %r %s" % (m["text"], butoane))
            d.mesaj(p, re.escape(m["text"][:30]), butoane[0], "ravenel-iesire")
        stare = d.sfarsitul(p, "ravenel after Alt+F4 on its main window", intrebare)
        d.verifica(stare == 0, "ravenel ended by Alt+F4 with status %s" % p.returncode)
