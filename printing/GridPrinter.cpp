#include "printing/GridPrinter.h"

#include <QStringList>
#include <algorithm>

#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "foundation/UVistaKey.h"
#include "platform/Registry.h"
#include "printing/Form7.h"

namespace printing {

using platform::Utf8ToAnsi;

namespace {

bool IncepeCu(const AnsiString& s, char c) { return !s.empty() && s.front() == c; }

AnsiString FaraPrimul(const AnsiString& s, char c) { return IncepeCu(s, c) ? s.substr(1) : s; }

// Layout positions, layout units.
constexpr int kSusTabel = 40, kLinieAntet = 90, kJosCorp = 307;
constexpr int kSusGrupa1 = 40, kJosGrupa1 = 50, kSusGrupa2 = 50, kJosGrupa2 = 60;

}  // namespace

AnsiString ParteaScurta(const AnsiString& Text) {
  const size_t p = Text.find('|');
  return p == AnsiString::npos ? Text : Text.substr(0, p);
}

AnsiString ParteaLunga(const AnsiString& Text) {
  const size_t p = Text.find('|');
  return p == AnsiString::npos ? Text : Text.substr(p + 1);
}

int TSetariGrila::RanduriPePagina(int Model) const {
  if (Model == 3 || NrLinii < 1) return 21;
  return NrLinii;
}

TSetariGrila CitesteSetarileGrilei() {
  platform::TRegistry reg(foundation::CheiaRadacina());
  reg.OpenKey(QStringLiteral("software\\Morvane\\Quendel\\General"), true);
  TSetariGrila s;
  auto citeste = [&reg](const QString& nume, int& valoare) {
    if (reg.ValueExists(nume)) {
      const QString t = reg.ReadString(nume).trimmed();
      bool ok = false;
      const int v = t.toInt(&ok);
      if (!ok)
        throw platform::EConvertError(
            QStringLiteral("Setarea de tipărire „%1” din registru are valoarea „%2”, care nu este un număr întreg.")
                .arg(nume, reg.ReadString(nume)));
      valoare = v;
    }
    reg.WriteString(nume, QString::number(valoare));
  };
  citeste(QStringLiteral("NrLinii"), s.NrLinii);
  citeste(QStringLiteral("TitluMic"), s.TitluMic);
  citeste(QStringLiteral("Tiparesc"), s.Tiparesc);
  return s;
}

std::vector<std::pair<int, int>> ImparteInPagini(const TGrilaTexte& Grid, int n) {
  std::vector<std::pair<int, int>> pagini;
  const int randuri = int(Grid.size());
  if (randuri == 0) return pagini;
  int inceput = 0, j = 0;
  bool prima = true;
  for (int r = 0; r < randuri; ++r) {
    const bool semn = !Grid[size_t(r)].empty() && IncepeCu(Grid[size_t(r)][0], '!');
    if (j < n) {
      ++j;
      if (semn && j == n - 1 && r > inceput) {
        pagini.emplace_back(inceput, r - 1);
        inceput = r;
        j = 1;
        prima = false;
      }
    } else if (prima && j == n) {
      ++j;
    } else {
      pagini.emplace_back(inceput, r - 1);
      inceput = r;
      j = 1;
      prima = false;
    }
  }
  pagini.emplace_back(inceput, randuri - 1);
  return pagini;
}

std::vector<int> BenzileLaser(const std::vector<std::pair<int, int>>& Coloane, int u, int HorzRes) {
  std::vector<int> benzi;
  int v = 0;
  while (v < u) {
    const std::pair<int, int>* ales = nullptr;
    for (const auto& c : Coloane)
      if (c.first >= v && c.second - v < HorzRes && (!ales || c.second > ales->second)) ales = &c;
    if (!ales)
      throw platform::Exception(QStringLiteral(
          "NU pot incadra documentul in pagina, paginile sunt prea inguste sau exista coloane mai late decat pagina"));
    const int capat = ales->second;
    const bool maiUrmeaza =
        std::any_of(Coloane.begin(), Coloane.end(), [capat](const auto& c) { return c.first >= capat; });
    benzi.push_back(v);
    if (maiUrmeaza && capat > v) {
      v = capat;
      continue;
    }
    // The last band runs to the page's width; a margin wider than the
    // printer gets one band more, and nothing beyond it is printed.
    if (u - v > HorzRes) benzi.push_back(v + HorzRes);
    break;
  }
  return benzi;
}

std::vector<int> BenzileContinue(int u, int HorzRes) {
  std::vector<int> benzi{0};
  if (HorzRes <= 0) return benzi;
  for (int k = 1; int64_t(k) * HorzRes < u; ++k) benzi.push_back(k * HorzRes);
  return benzi;
}

AnsiString TextSubsol() { return "Quendel - program de salarizare"; }

// ---- layout

TAsezareGrila::TAsezareGrila(const TDocumentGrila& Doc, const TSetariGrila& Setari)
    : doc_(Doc), setari_(Setari), n_(Setari.RanduriPePagina(Doc.Model)) {
  pagini_ = ImparteInPagini(*doc_.Grid, n_);
  // One running sum per column of the block, as the block is indexed.
  sume_.assign(doc_.PageSums ? size_t(std::max(0, doc_.PageSums->NumarColoane())) : 0, 0);
}

AnsiString TAsezareGrila::Celula(int rand, int coloana) const {
  const auto& r = (*doc_.Grid)[size_t(rand)];
  return size_t(coloana) < r.size() ? r[size_t(coloana)] : AnsiString();
}

std::unique_ptr<PrinterObjectList> TAsezareGrila::AsazaPagina(int p, const PrinterInfo& Info, TDeviceContext& DC) {
  if (p != urmatoarea_) throw platform::EListError(QStringLiteral("Paginile se aseaza in ordine"));
  ++urmatoarea_;
  const int model = doc_.Model;
  if (model < 0 || model > 4) throw platform::Exception(QStringLiteral("Model de document necunoscut: %1").arg(model));

  auto pagina = std::make_unique<PrinterObjectList>();
  const auto [primul, ultimul] = pagini_[size_t(p)];
  const bool primaPagina = p == 0, ultimaPagina = p + 1 == int(pagini_.size());
  const int deschidere = primaPagina ? 0 : 1;  // cell of the page's first row
  const int celule = (ultimul - primul + 1) + deschidere + (ultimaPagina ? 0 : 1);
  const TDefinitiiColoane& defs = *doc_.ColumnDefs;
  const bool coloana1Simpla = defs.size() > 1 && IncepeCu(defs[1].Text, '*');

  auto texte = [this](size_t i) -> AnsiString { return i < doc_.Texts.size() ? doc_.Texts[i] : AnsiString(); };
  auto textSuma = [](int64_t tip, int64_t suma, bool& bun) -> AnsiString {
    bun = tip == 0 || tip == 2;
    return bun ? calculation::ValoareInText(int32_t(tip), suma) : AnsiString();
  };

  // Group boxes open over the columns, by level.
  struct Grupa {
    CasetaSimpla* caseta = nullptr;
    std::unique_ptr<CasetaSimpla> detinuta;
    AnsiString text;
  } grupe[2];
  int m = 0;
  int* ultimaDreapta = nullptr;  // right edge of the column added last

  auto inchide = [&](Grupa& g) {
    if (m < g.caseta->Right) {
      if (ultimaDreapta) *ultimaDreapta = g.caseta->Right;
      m = g.caseta->Right;
    } else {
      g.caseta->Right = m;
    }
    pagina->AddObject(std::move(g.detinuta));
    g.caseta = nullptr;
    g.text.clear();
  };

  for (size_t c = 0; c < defs.size(); ++c) {
    const AnsiString& d = defs[c].Text;
    const bool grosStanga = defs[c].Valoare % 10 == 1;
    const bool grosDreapta = defs[c].Valoare / 10 % 10 == 1;
    ColoanaTabel* coloana = nullptr;
    std::unique_ptr<ColoanaTabel> detinuta;

    if (IncepeCu(d, '*')) {
      auto pc = std::make_unique<PrinterColumn>(127, grosStanga, grosDreapta, Info.PenThick, Info.PenThin, kSusTabel,
                                                kLinieAntet, kJosCorp, m, m + 10, 0, Info);
      pc->Header = FaraPrimul(ParteaScurta(d), '*');
      coloana = pc.get();
      detinuta = std::move(pc);
    } else {
      const AnsiString nivele[2] = {ParteaScurta(ParteaLunga(d)), ParteaScurta(ParteaLunga(ParteaLunga(d)))};
      for (int g = 0; g < 2; ++g)
        if (grupe[g].caseta && nivele[g] != grupe[g].text) inchide(grupe[g]);
      for (int g = 0; g < 2; ++g) {
        if (nivele[g].empty() || grupe[g].caseta) continue;
        const bool gros = g == 0 && IncepeCu(nivele[g], '*');
        auto caseta = std::make_unique<CasetaSimpla>(
            g == 0 ? kSusGrupa1 : kSusGrupa2, g == 0 ? kJosGrupa1 : kJosGrupa2, m, 0, gros, gros, g == 0, Info.PenThick,
            Info.PenThin, Info.FontHeader, g == 0 ? FaraPrimul(nivele[g], '*') : nivele[g], 15, Info, DC);
        grupe[g].caseta = caseta.get();
        grupe[g].detinuta = std::move(caseta);
        grupe[g].text = nivele[g];
      }
      const int deschise = (grupe[0].caseta ? 1 : 0) + (grupe[1].caseta ? 1 : 0);
      auto vc = std::make_unique<VerticalPrinterColumn>(deschise == 0 ? 127 : 126, grosStanga, grosDreapta,
                                                        Info.PenThick, Info.PenThin,
                                                        deschise == 0   ? 40
                                                        : deschise == 1 ? 50
                                                                        : 60,
                                                        kLinieAntet, kJosCorp, m, m + 10, 0, Info);
      vc->Header = ParteaScurta(d);
      coloana = vc.get();
      detinuta = std::move(vc);
    }

    // Cells of the page's rows.
    coloana->Cells.assign(size_t(celule), AnsiString());
    for (int r = primul; r <= ultimul; ++r) {
      AnsiString text = Celula(r, int(c));
      if (text.empty() && (primaPagina || IncepeCu(Celula(r, 0), '*'))) text = "*";
      coloana->Cells[size_t(r - primul + deschidere)] = std::move(text);
    }
    if (c == 1 && coloana1Simpla) {
      if (!primaPagina) coloana->Cells.front() = "REPORT";
      if (!ultimaPagina) coloana->Cells.back() = "REPORT";
    }

    // Running sums of the summed vertical columns.
    const int j = int(c) - doc_.FirstSummedColumn;
    if (!IncepeCu(d, '*') && doc_.PageSums && j >= 0 && j < int(sume_.size())) {
      const int64_t tip = doc_.PageSums->GetValoare(j, 0);
      bool bun = true;
      if (!primaPagina) {
        const AnsiString t = textSuma(tip, sume_[size_t(j)], bun);
        if (bun) coloana->Cells.front() = t;
      }
      for (int r = primul; r <= ultimul; ++r) sume_[size_t(j)] += doc_.PageSums->GetValoare(j, r + 1);
      if (!ultimaPagina) {
        const AnsiString t = textSuma(tip, sume_[size_t(j)], bun);
        if (bun)
          coloana->Cells.back() = t;
        else if (primaPagina)
          throw platform::Exception(QStringLiteral("nu cunosc tipul variabilei"));
      }
    }

    coloana->RowsPerPage = n_ + 2;
    coloana->CellCount = celule;
    if (auto* pc = dynamic_cast<PrinterColumn*>(coloana))
      pc->FitWidth(DC, Info);
    else
      static_cast<VerticalPrinterColumn*>(coloana)->FitWidth(DC, Info);
    ultimaDreapta = &coloana->Right;
    m += coloana->GetWidth();
    pagina->AddObject(std::move(detinuta));
  }
  // A box still open after the last column is closed by the same rule, so
  // that its caption is printed.
  for (Grupa& g : grupe)
    if (g.caseta) inchide(g);

  // Labels.
  auto eticheta = [&](const AnsiString& text, const TPrinterFont* font, int x, int y) {
    auto l = std::make_unique<PrinterLabel>(text, font, x, y, Info, DC);
    PrinterLabel* r = l.get();
    pagina->AddObject(std::move(l));
    return r;
  };
  // On a page printer a page wider than the sheet is printed in bands cut at
  // column edges: the titles stand over the first sheet, and no text runs
  // over the edge of a sheet into the next one.
  std::vector<int> benzi;
  if (Info.Laser == 1) {
    std::vector<std::pair<int, int>> margini;
    for (int i = 0; i < pagina->Count(); ++i) {
      const PrinterObject* o = pagina->GetObject(i);
      if (dynamic_cast<const ColoanaTabel*>(o)) margini.emplace_back(o->GetLeft(), o->GetLeft() + o->GetWidth());
    }
    try {
      benzi = BenzileLaser(margini, m + Info.ScaleX(60), Info.HorzRes);
    } catch (const platform::Exception&) {
      benzi.clear();  // printing the page says why it cannot be done
    }
  }
  const int latimeTitlu = benzi.size() > 1 ? std::min(m, benzi[1]) : m;
  const int margine = Info.ScaleX(5);
  auto inBanda = [&](int x, int w) {
    for (size_t k = 1; k < benzi.size(); ++k)
      if (x < benzi[k] && x + w > benzi[k]) return std::max(benzi[k - 1], benzi[k] - w - margine);
    return x;
  };
  auto centrat = [&](const AnsiString& text, const TPrinterFont* font, int y) {
    PrinterLabel* l = eticheta(text, font, 0, y);
    l->X = std::max(0, (latimeTitlu - l->TextWidth) / 2);
    return l;
  };
  // What a label placed at the top may use of the first sheet: the first
  // band, or the whole sheet when the table is narrower than the sheet (the
  // page's right margin then falls beyond the sheet and takes none).
  const int limitaSus = benzi.size() > 1 ? benzi[1] : std::max(latimeTitlu, Info.HorzRes);
  // A centred title of a table narrower than its text would stand over the
  // institution's name: it moves sideways, as little as it can, until it
  // clears every label beside it, and stays where it is when no place on the
  // first sheet clears them.
  // A title keeps a clear gap from the heading beside it where the sheet has
  // room (a gap of half a letter left it touching the institution's name).
  const int spatiuLarg = Info.ScaleX(40);
  auto ocoleste = [&](PrinterLabel* l, const std::vector<const PrinterLabel*>& altele) {
    // The nearest place clear of the lines beside it, those whose boxes
    // share its height, cut by `tait` tenths at the top and the bottom; -1
    // when there is none.
    auto cauta = [&](int tait, int spatiuTitlu) {
      auto sus = [tait](const PrinterLabel* e) { return e->Y + e->TextHeight * tait / 10; };
      auto jos = [tait](const PrinterLabel* e) { return e->Y + e->TextHeight * (10 - tait) / 10; };
      std::vector<const PrinterLabel*> alaturi;
      for (const PrinterLabel* o : altele)
        if (o && !o->Text.empty() && sus(o) < jos(l) && sus(l) < jos(o)) alaturi.push_back(o);
      auto libera = [&](int x) {
        if (x < 0 || x + l->TextWidth > limitaSus) return false;
        for (const PrinterLabel* o : alaturi)
          if (x < o->X + o->TextWidth + spatiuTitlu && o->X < x + l->TextWidth + spatiuTitlu) return false;
        return true;
      };
      if (libera(l->X)) return l->X;
      int ales = -1;
      for (const PrinterLabel* o : alaturi)
        for (int x : {o->X + o->TextWidth + spatiuTitlu, o->X - spatiuTitlu - l->TextWidth})
          if (libera(x) && (ales < 0 || std::abs(x - l->X) < std::abs(ales - l->X))) ales = x;
      return ales;
    };
    // Clear of whole boxes where the sheet has room; else clear of the
    // letters only: a box holds its leading and descent, blank in capitals.
    int x = -1;
    for (const int spatiu : {spatiuLarg, margine})
      for (const int tait : {0, 2})
        if (x < 0) x = cauta(tait, spatiu);
    if (x >= 0) l->X = x;
  };
  AnsiString titlu, subtitlu;
  const TPrinterFont* fontTitlu = Info.FontTitle;
  const TPrinterFont* fontSubtitlu = Info.FontRegular11;
  const AnsiString luna = "pe luna " + texte(1) + " anul " + texte(0);
  switch (model) {
    case 0:
      titlu = "STAT  DE  SALARII";
      fontTitlu = setari_.TitluMic == 1 ? Info.FontRegular11 : setari_.TitluMic == 2 ? Info.FontBold12 : Info.FontTitle;
      subtitlu = luna;
      break;
    case 1:
      titlu = Utf8ToAnsi("STAT  DE  FUNCŢIUNI");
      fontTitlu = Info.FontBold12;
      subtitlu = luna;
      break;
    case 2:
      titlu = "CENTRALIZATOR  SALARII";
      subtitlu = luna;
      break;
    case 3:
      titlu = "TABEL NOMINAL";
      fontTitlu = Info.FontRegular11;
      subtitlu = Utf8ToAnsi("Cu persoanele care predau ore peste limita maximă de obligaţii lunare în luna ") +
                 texte(1) + " anul " + texte(0);
      fontSubtitlu = Info.FontText;
      break;
    case 4:
      titlu = "SALARIUL al XIII-lea";
      fontTitlu = Info.FontRegular11;
      subtitlu = "Pentru anul " + texte(0);
      break;
  }
  PrinterLabel* eTitlu = centrat(titlu, fontTitlu, 0);
  PrinterLabel* eSubtitlu = centrat(subtitlu, fontSubtitlu, 20);
  const int xTitlu = eTitlu->X, xSubtitlu = eSubtitlu->X;

  // The heading: as designed, two lines at the top left with the title
  // moved sideways to clear them; a heading too long for that is set
  // smaller, then broken into more lines, until it stands clear of the
  // title, the subtitle, the page number, the footer line and the table.
  // Its two designed lines keep their place among the page's labels; lines
  // it takes beyond them go to the page after the signatures.
  const bool m3 = model == 3;
  const int xAntet = Info.ScaleX(m3 ? 3 : 15);
  const TPrinterFont* fontAntet = m3 ? Info.FontBold6 : Info.FontBold12;
  const AnsiString antetText[2] = {doc_.Header1.empty() ? texte(2) : doc_.Header1,
                                   doc_.Header2.empty() ? texte(3) : doc_.Header2};
  std::vector<PrinterLabel*> antet = {eticheta(antetText[0], fontAntet, xAntet, 2),
                                      eticheta(antetText[1], fontAntet, xAntet, m3 ? 10 : 14)};
  std::vector<std::unique_ptr<PrinterLabel>> antetInPlus;

  PrinterLabel* numar = eticheta("Pagina nr. " + std::to_string(p + 1), Info.FontBold6, 0, 16);
  numar->X = inBanda(m - numar->TextWidth, numar->TextWidth);
  PrinterLabel* subsol = nullptr;
  if (!m3) {
    subsol = eticheta(TextSubsol(), Info.FontFooter, 0, 35);
    subsol->X = inBanda(m - subsol->TextWidth, subsol->TextWidth);
  }
  auto masoara = [&DC](PrinterLabel* l) {
    const TPrinterFont* inainte = DC.SelectFont(l->Font);
    const QSize s = DC.TextExtent(l->Text);
    DC.SelectFont(inainte);
    l->TextWidth = l->Text.empty() ? 0 : s.width();
    l->TextHeight = s.height();
  };
  auto latimeText = [&DC](const AnsiString& t, const TPrinterFont* f) {
    const TPrinterFont* inainte = DC.SelectFont(f);
    const int w = DC.TextExtent(t).width();
    DC.SelectFont(inainte);
    return w;
  };
  // Puts the lines in the heading's labels (more are made as needed, those
  // left over are emptied), each at its place.
  auto puneAntet = [&](const std::vector<AnsiString>& linii, const TPrinterFont* font) {
    while (antet.size() < linii.size()) {
      antetInPlus.push_back(std::make_unique<PrinterLabel>(AnsiString(), font, 0, 0, Info, DC));
      antet.push_back(antetInPlus.back().get());
    }
    for (size_t i = 0; i < antet.size(); ++i) {
      antet[i]->Font = font;
      antet[i]->Text = i < linii.size() ? linii[i] : AnsiString();
      antet[i]->X = 0;
      masoara(antet[i]);
    }
  };
  const int susTabel = int(Info.ScaleY(kSusTabel));
  std::vector<const PrinterLabel*> obstacole;
  auto limpede = [&] {
    auto atinge = [&](const PrinterLabel* a, const PrinterLabel* b) {
      return b && !a->Text.empty() && !b->Text.empty() && a->X < b->X + b->TextWidth + margine &&
             b->X < a->X + a->TextWidth + margine && a->Y < b->Y + b->TextHeight && b->Y < a->Y + a->TextHeight;
    };
    for (const PrinterLabel* l : antet) {
      if (l->Text.empty()) continue;
      if (l->Y + l->TextHeight > susTabel || l->X < 0 || l->X + l->TextWidth > limitaSus) return false;
      for (const PrinterLabel* o : {eTitlu, eSubtitlu, numar, subsol})
        if (atinge(l, o)) return false;
    }
    return true;
  };
  // The title and the subtitle go back to the middle and move sideways, as
  // little as they can, to clear the heading; true when everything is clear.
  auto aseazaTitlurile = [&] {
    obstacole.assign(antet.begin(), antet.end());
    obstacole.push_back(numar);
    obstacole.push_back(subsol);
    eTitlu->X = xTitlu;
    eSubtitlu->X = xSubtitlu;
    ocoleste(eTitlu, obstacole);
    // The subtitle stays centred under the title when the title moves.
    if (eTitlu->X != xTitlu)
      eSubtitlu->X = std::clamp(eSubtitlu->X + eTitlu->X - xTitlu, 0, std::max(0, limitaSus - eSubtitlu->TextWidth));
    ocoleste(eSubtitlu, obstacole);
    return limpede();
  };
  // As designed: the second line centred under the first.
  puneAntet({antetText[0], antetText[1]}, fontAntet);
  antet[0]->X = xAntet;
  antet[0]->Y = int(Info.ScaleY(2));
  antet[1]->Y = int(Info.ScaleY(m3 ? 10 : 14));
  antet[1]->X = std::max(0, (antet[0]->TextWidth - antet[1]->TextWidth) / 2 + Info.ScaleX(15) / 2);
  if (!aseazaTitlurile()) {
    // Smaller, then broken at blanks into lines no wider than a share of
    // the sheet, the lines of each block centred on one another.
    auto rupe = [&](const AnsiString& text, const TPrinterFont* f, int latime) {
      return RupeInLinii(text, latime, [&](const AnsiString& t) { return latimeText(t, f); });
    };
    auto incearca = [&](const TPrinterFont* f, int latime) {
      std::vector<AnsiString> linii;
      for (const AnsiString& t : antetText)
        if (t.find_first_not_of(' ') != AnsiString::npos)
          for (AnsiString& l : rupe(t, f, latime)) linii.push_back(std::move(l));
      puneAntet(linii, f);
      int bloc = 0;
      for (const PrinterLabel* l : antet) bloc = std::max(bloc, l->TextWidth);
      const int sus = int(Info.ScaleY(1));
      for (size_t k = 0; k < linii.size(); ++k) {
        antet[k]->Y = sus + int(k) * antet[k]->TextHeight;
        antet[k]->X = xAntet + (bloc - antet[k]->TextWidth) / 2;
      }
      return aseazaTitlurile();
    };
    bool gata = false;
    const int latimeMaxima = std::max(1, limitaSus - xAntet);
    for (const TPrinterFont* f : {Info.FontBold6, Info.FontText})
      for (int zecimi = 10; f && !gata && zecimi >= 2; --zecimi) gata = incearca(f, latimeMaxima * zecimi / 10);
  }

  if (ultimaPagina) {
    const AnsiString puncte(26, '.');
    const int x65 = Info.ScaleX(65);
    // A block: a first line, then the given second line at its x or the
    // dots where the first line ends. It moves as one.
    struct Bloc {
      PrinterLabel* unu;
      PrinterLabel* doi;
      int Latime() const { return std::max(unu->TextWidth, doi->X + doi->TextWidth - unu->X); }
      void Muta(int x) {
        doi->X += x - unu->X;
        unu->X = x;
      }
    };
    auto bloc = [&](const AnsiString& unu, const AnsiString& doi, bool puncteDupa) {
      PrinterLabel* l = eticheta(unu, Info.FontBold6, 0, 310);
      PrinterLabel* l2 =
          puncteDupa ? eticheta(puncte, Info.FontBold6, l->TextWidth, 317) : eticheta(doi, Info.FontBold6, 0, 317);
      return Bloc{l, l2};
    };
    const bool stangaData = !doc_.LeftSign1.empty() || !doc_.LeftSign2.empty();
    Bloc stanga = stangaData ? bloc(doc_.LeftSign1, doc_.LeftSign2, false) : bloc(texte(6) + texte(4), {}, true);
    Bloc dreapta = bloc(doc_.RightSign1.empty() ? Utf8ToAnsi("ÎNTOCMIT, ") + texte(5) : doc_.RightSign1,
                        doc_.RightSign2, doc_.RightSign2.empty());
    Bloc mijloc = bloc(doc_.MiddleSign1.empty() ? Utf8ToAnsi("CONTABIL ŞEF,") : doc_.MiddleSign1, doc_.MiddleSign2,
                       doc_.MiddleSign2.empty());
    const int wS = stanga.Latime(), wM = mijloc.Latime(), wD = dreapta.Latime();
    // As designed: the right block's first line ends ScaleX(65) before the
    // table's end, the middle one's is centred.
    int xS = x65, xD = m - x65 - dreapta.unu->TextWidth, xM = (m - Info.ScaleX(15) - mijloc.unu->TextWidth) / 2;
    stanga.Muta(xS);
    dreapta.Muta(xD);
    mijloc.Muta(xM);
    auto atinge = [&](const PrinterLabel* a, const PrinterLabel* b) {
      return !a->Text.empty() && !b->Text.empty() && a->Y < b->Y + b->TextHeight && b->Y < a->Y + a->TextHeight &&
             a->X < b->X + b->TextWidth + margine && b->X < a->X + a->TextWidth + margine;
    };
    auto atingeBloc = [&](const Bloc& a, const Bloc& b) {
      return atinge(a.unu, b.unu) || atinge(a.unu, b.doi) || atinge(a.doi, b.unu) || atinge(a.doi, b.doi);
    };
    const int spatiu = Info.ScaleX(15);
    if (atingeBloc(stanga, mijloc) || atingeBloc(mijloc, dreapta) || atingeBloc(stanga, dreapta)) {
      // A table too narrow for the three blocks side by side: they spread
      // over as much of the sheet as they need, the left one where it was
      // and the others after it, never one over another.
      const int limita = std::max(m, Info.HorzRes - Info.ScaleX(60));
      const int randul = wS + wM + wD + 2 * spatiu;
      const int latime = std::min(limita, std::max(m, randul + 2 * x65));
      const int marginea = std::clamp((latime - randul) / 2, 0, x65);
      xS = marginea;
      xD = latime - marginea - wD;
      xM = std::clamp((latime - Info.ScaleX(15) - mijloc.unu->TextWidth) / 2, xS + wS + spatiu,
                      std::max(xS + wS + spatiu, xD - spatiu - wM));
      xD = std::max(xD, xM + wM + spatiu);
    }
    // A block that a sheet's edge would cut goes whole onto the sheet where
    // it starts, or onto the next one when there it would touch the block
    // before it.
    auto pune = [&](Bloc& b, int x, int w, const Bloc& inainte) {
      b.Muta(inBanda(x, w));
      if (!atingeBloc(inainte, b)) return;
      b.Muta(x);
      for (size_t k = 1; k < benzi.size(); ++k)
        if (x < benzi[k] && x + w > benzi[k]) b.Muta(benzi[k] + margine);
    };
    stanga.Muta(xS);
    pune(mijloc, xM, wM, stanga);
    pune(dreapta, xD, wD, mijloc);
  }
  for (auto& l : antetInPlus) pagina->AddObject(std::move(l));
  return pagina;
}

int LatimePagina(const PrinterObjectList& Pagina, const PrinterInfo& Info) {
  int dreapta = 0;
  for (int i = 0; i < Pagina.Count(); ++i) {
    const PrinterObject* o = Pagina.GetObject(i);
    dreapta = std::max(dreapta, o->GetLeft() + o->GetWidth());
  }
  return dreapta + Info.ScaleX(60);
}

void TiparestePagina(PrinterObjectList& Pagina, const PrinterInfo& Info, TDeviceContext& DC) {
  const int u = LatimePagina(Pagina, Info);
  if (Info.Laser != 1) {
    for (int start : BenzileContinue(u, Info.HorzRes)) {
      DC.StartPage();
      Pagina.DrawAll(DC, start);
      DC.EndPage();
    }
    return;
  }
  std::vector<std::pair<int, int>> coloane;
  for (int i = 0; i < Pagina.Count(); ++i) {
    const PrinterObject* o = Pagina.GetObject(i);
    if (dynamic_cast<const ColoanaTabel*>(o)) coloane.emplace_back(o->GetLeft(), o->GetLeft() + o->GetWidth());
  }
  std::vector<int> benzi = BenzileLaser(coloane, u, Info.HorzRes);
  // A last band that starts where every object has ended holds only the
  // right margin: no blank sheet for it.
  if (benzi.size() > 1 && benzi.back() >= u - Info.ScaleX(60)) benzi.pop_back();
  for (size_t k = 0; k < benzi.size(); ++k) {
    DC.StartPage();
    const bool ultima = k + 1 == benzi.size();
    for (int i = 0; i < Pagina.Count(); ++i) {
      PrinterObject* o = Pagina.GetObject(i);
      if (!ultima && o->GetLeft() >= benzi[k + 1]) continue;
      // A group box over columns on two sheets is drawn on each sheet over
      // that sheet's columns, with its caption where it fits: it neither
      // runs on past the sheet's last column nor loses its caption beyond
      // the sheet's edge.
      auto* c = dynamic_cast<CasetaSimpla*>(o);
      if (c && (c->Left < benzi[k] || (!ultima && c->Right > benzi[k + 1]))) {
        if (c->Right <= benzi[k]) continue;
        CasetaSimpla parte = *c;
        if (parte.Left < benzi[k]) {
          parte.Left = benzi[k];
          parte.Borders &= ~4;
        }
        if (!ultima && parte.Right > benzi[k + 1]) {
          parte.Right = benzi[k + 1];
          parte.Borders &= ~8;
        }
        // A piece too narrow for the caption is left without it rather
        // than with its caption cut by the sheet's edge.
        if (parte.Right - parte.Left < parte.TextWidth) parte.Text.clear();
        parte.Draw(DC, benzi[k]);
        continue;
      }
      o->Draw(DC, benzi[k]);
    }
    DC.EndPage();
  }
}

void TiparesteDocumentDinGrid(const TDocumentGrila& Doc) {
  const TSetariGrila setari = CitesteSetarileGrilei();
  TAsezareGrila asezare(Doc, setari);
  const int numarPagini = int(asezare.Pagini().size());
  if (numarPagini == 0) return;

  PrinterInfo info(Doc.Model == 3 ? 78 : -1);
  std::unique_ptr<TDeviceContext> dc = info.CreateCustomLengthDC(0, true);

  TForm7& form = Form7();
  QStringList pagini;
  for (int p = 1; p <= numarPagini; ++p) pagini << QStringLiteral("Pagina %1").arg(p);
  form.UmpleLista(pagini);
  form.Anulat = true;
  form.ShowModal();
  if (form.Anulat) return;

  const calculation::TImageColection* stat = calculation::StatCurent();
  const AnsiString prefix = stat ? stat->FisierDeTiparire() : AnsiString();

  // Each page is a job of its own where it has a file of its own (the print
  // files) or a paper of its own (continuous paper cut to the page); else the
  // chosen pages make one job, one PDF file.
  const bool hartiePePagina = setari.Tiparesc == 1 && info.Laser != 1;
  const bool oLucrare = prefix.empty() && !hartiePePagina;
  bool inceput = false;
  for (int p = 0; p < numarPagini; ++p) {
    std::unique_ptr<PrinterObjectList> pagina = asezare.AsazaPagina(p, info, *dc);
    if (hartiePePagina) {
      const int u = LatimePagina(*pagina, info);
      dc.reset();
      dc = info.CreateCustomLengthDC(u * 1000 / info.ScaleX(10) / 100 + 1, false);
    }
    if (!form.Bifat(p)) continue;
    const AnsiString fisier =
        prefix.empty() ? AnsiString() : prefix + std::to_string(p + 1) + "_" + std::to_string(numarPagini) + ".PRN";
    if (!oLucrare || !inceput) dc->StartDoc(NumeDocumentGrila(Doc.Model), fisier);
    inceput = true;
    try {
      TiparestePagina(*pagina, info, *dc);
    } catch (...) {
      dc->EndDoc();
      throw;
    }
    if (!oLucrare) dc->EndDoc();
  }
  if (oLucrare && inceput) dc->EndDoc();
}

QString NumeDocumentGrila(int Model) {
  // Each document its own name, so that its PDF tells which it is.
  switch (Model) {
    case 1:
      return QStringLiteral("Statul de functiuni");
    case 2:
      return QStringLiteral("Centralizator salarii extins");
    case 3:
      return QStringLiteral("Tabel nominal");
    case 4:
      return QStringLiteral("Salariul al XIII-lea");
    default:
      return QStringLiteral("Statul de plata");
  }
}

void TiparesteDocumentDinGrid(const TGrilaTexte& Grid, const TDefinitiiColoane& ColumnDefs,
                              const std::vector<AnsiString>& Texts, int Model, int FirstSummedColumn,
                              const TSmartBloc* PageSums, const TIdentitateUnitate& Id) {
  // A head's or preparer's name typed without its function already stands in
  // Texts, after the document's own caption ("DIRECTOR, ", "ÎNTOCMIT, "):
  // passed on its own it would lose that caption or print twice.
  const auto cuFunctie = [](const AnsiString& functie, const AnsiString& nume) {
    const bool gol = functie.find_first_not_of(' ') == AnsiString::npos;
    return std::pair{gol ? AnsiString() : functie, gol ? AnsiString() : nume};
  };
  const auto [stanga1, stanga2] = cuFunctie(Id.Semnatura1Functia, Id.Semnatura1Nume);
  const auto [dreapta1, dreapta2] = cuFunctie(Id.Semnatura3Functia, Id.Semnatura3Nume);
  TiparesteDocumentDinGrid(Grid, ColumnDefs, Texts, Model, FirstSummedColumn, PageSums, Id.AntetLinia1, Id.AntetLinia2,
                           stanga1, stanga2, Id.Semnatura2Functia, Id.Semnatura2Nume, dreapta1, dreapta2);
}

void TiparesteDocumentDinGrid(const TGrilaTexte& Grid, const TDefinitiiColoane& ColumnDefs,
                              const std::vector<AnsiString>& Texts, int Model, int FirstSummedColumn,
                              const TSmartBloc* PageSums, const AnsiString& Header1, const AnsiString& Header2,
                              const AnsiString& LeftSign1, const AnsiString& LeftSign2, const AnsiString& MiddleSign1,
                              const AnsiString& MiddleSign2, const AnsiString& RightSign1,
                              const AnsiString& RightSign2) {
  TDocumentGrila d;
  d.Grid = &Grid;
  d.ColumnDefs = &ColumnDefs;
  d.Texts = Texts;
  d.Model = Model;
  d.FirstSummedColumn = FirstSummedColumn;
  d.PageSums = PageSums;
  d.Header1 = Header1;
  d.Header2 = Header2;
  d.LeftSign1 = LeftSign1;
  d.LeftSign2 = LeftSign2;
  d.MiddleSign1 = MiddleSign1;
  d.MiddleSign2 = MiddleSign2;
  d.RightSign1 = RightSign1;
  d.RightSign2 = RightSign2;
  TiparesteDocumentDinGrid(d);
}

}  // namespace printing
