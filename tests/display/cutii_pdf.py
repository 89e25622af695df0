"""The words of a printed PDF with their boxes (pdftotext -bbox), for the
checks that a document's heading stands clear of its title and its table.
The same rule as the printing tests' (tests/printing/CutiiPdf.h): a word of
the heading whose box meets the box of any other word on its page, or a word
of the heading not printed whole on the first page, is a fault."""

import html
import re
import subprocess

# The longest heading "Unitatea scolara" takes: two lines of real heading
# words, each cut at a word's end to the field's limit.
LUNGIME_ANTET = 100
_LINII_ANTET = (
    "MINISTERUL EDUCAŢIEI - INSPECTORATUL ŞCOLAR VASLUI - DIRECŢIA RESURSE UMANE COMPARTIMENTUL SALARIZARE "
    "ŞI PERSONAL",
    "ŞCOALA GIMNAZIALĂ NUMĂRUL CINCI BÂRLAD STRADA REPUBLICII NUMĂRUL DOISPREZECE JUDEŢUL VASLUI TELEFON FAX "
    "CODUL FISCAL",
)


def antet_lung(lungime=LUNGIME_ANTET):
    r = []
    for linie in _LINII_ANTET:
        t = linie[:lungime]
        if len(t) == lungime and len(linie) > lungime and linie[lungime] != " ":
            t = t[:t.rfind(" ")]
        r.append(t.strip())
    return r


def cuvinte_pdf(fis):
    """(page from 1, x0, y0, x1, y1, text) of every word."""
    box = subprocess.run(["pdftotext", "-bbox", fis, "-"], capture_output=True, text=True).stdout
    r = []
    pagina = 0
    for linie in box.splitlines():
        if "<page " in linie:
            pagina += 1
            continue
        m = re.search(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*)</word>', linie)
        if m:
            r.append((pagina,) + tuple(map(float, m.groups()[:4])) + (html.unescape(m.group(5)),))
    return r


def cuvinte_antet(linii):
    """The heading's words that tell it apart: a lone dash may stand anywhere
    in a document."""
    return {c for l in linii for c in l.split() if re.search(r"\w", c)}


def antet_suprapus(fis, linii):
    """What is wrong with the heading in the PDF: "<word> peste <word>
    (pagina N)" for a heading word over another word, "<word> lipseste" for
    a heading word missing from the first page. Empty when it stands clear
    and whole."""
    cuvinte = cuvinte_antet(linii)
    toate = cuvinte_pdf(fis)
    r = set()
    gasite = set()
    t = 0.1  # a touch of edges is no overlap
    for a in toate:
        if a[5] not in cuvinte:
            continue
        if a[0] == 1:
            gasite.add(a[5])
        for b in toate:
            if b[0] != a[0] or b[5] in cuvinte:
                continue
            if a[1] < b[3] - t and b[1] < a[3] - t and a[2] < b[4] - t and b[2] < a[4] - t:
                r.add("%s peste %s (pagina %d)" % (a[5], b[5], a[0]))
    for c in cuvinte - gasite:
        r.add("%s lipseste" % c)
    return sorted(r)
