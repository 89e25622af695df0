#include "month/BorderouBanca.h"

#include <QBoxLayout>
#include <QFile>
#include <algorithm>
#include <map>
#include <memory>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "printing/BankDiskette.h"
#include "printing/IdentitateUnitate.h"
#include "printing/TemplateDoc.h"
#include "printing/TemplateScanner.h"

namespace month {

namespace {

const QString kDosarSabloane = QStringLiteral("C:\\Quendel\\Sabloane\\Banci\\");

// The designed column keys of the slip from left to right (see TTemplateDoc).
const char* const kColoane[] = {"Nr", "Nume", "Cont", "Serie", "Functie", "Cnp", "Suma"};

void EliminaColoana(printing::TTemplateDoc& d, const QString& c) {
  for (const char* n : {"Captie%1%2", "Linie%1%2"})
    for (int i = 1; i <= 3; ++i) d.Elimina(QString::fromLatin1(n).arg(c).arg(i));
  d.Elimina(QStringLiteral("Camp") + c);
}

// Moves a column: its three lines to Linie, its captions and field to Text.
void MutaColoanaBorderouBanca(printing::TTemplateDoc& d, const QString& c, double Linie, double Text) {
  for (int i = 1; i <= 3; ++i)
    if (auto* l = d.Componenta(QStringLiteral("Linie%1%2").arg(c).arg(i))) l->Left = Linie;
  for (int i = 1; i <= 2; ++i)
    if (auto* t = d.Componenta(QStringLiteral("Captie%1%2").arg(c).arg(i))) t->Left = Text;
  if (auto* f = d.Componenta(QStringLiteral("Camp") + c)) f->Left = Text;
}

void DeplaseazaColoana(printing::TTemplateDoc& d, const QString& c, double Dx) {
  auto* l = d.Componenta(QStringLiteral("Linie%1%2").arg(c).arg(1));
  auto* t = d.Componenta(QStringLiteral("Camp") + c);
  if (l && t) MutaColoanaBorderouBanca(d, c, l->Left + Dx, t->Left + Dx);
}

// A column's captions and field fit between its line and the next visible
// column's line, so that moved columns do not write over each other.
void PotrivesteLatimile(printing::TTemplateDoc& d) {
  std::vector<std::pair<double, QString>> linii;
  for (const char* k : kColoane) {
    const QString c = QString::fromLatin1(k);
    auto* l = d.Componenta(QStringLiteral("Linie%1%2").arg(c).arg(1));
    if (l && !l->PenClar) linii.push_back({l->Left, c});
  }
  std::sort(linii.begin(), linii.end());
  const double sfarsit =
      d.Componenta(QStringLiteral("LinieFinal1")) ? d.Componenta(QStringLiteral("LinieFinal1"))->Left : 190;
  for (const char* k : kColoane) {
    const QString c = QString::fromLatin1(k);
    auto* f = d.Componenta(QStringLiteral("Camp") + c);
    if (!f) continue;
    double dreapta = sfarsit;
    for (const auto& [x, nume] : linii)
      if (nume != c && x > f->Left && x < dreapta) dreapta = x;
    const double w = std::max(1.0, dreapta - f->Left - 1);
    f->Width = w;
    for (int i = 1; i <= 2; ++i)
      if (auto* t = d.Componenta(QStringLiteral("Captie%1%2").arg(c).arg(i))) t->Width = w;
  }
}

// The series column blanked (captions and field print empty, its lines
// clear) and the account column 40 units to the right, as the banks'
// slips without a card series want it.
void FaraSerie(printing::TTemplateDoc& d) {
  for (const QString& n : {QStringLiteral("CaptieSerie1"), QStringLiteral("CaptieSerie2"), QStringLiteral("CampSerie")})
    if (auto* c = d.Componenta(n)) c->Tag = 3;
  for (int i = 1; i <= 3; ++i)
    if (auto* l = d.Componenta(QStringLiteral("LinieSerie%1").arg(i))) l->PenClar = true;
  DeplaseazaColoana(d, QStringLiteral("Cont"), 40);
}

void Seteaza(printing::TTemplateDoc& d, const QString& nume, const QString& text) {
  if (auto* c = d.Componenta(nume)) c->Caption = text;
}

void ArataDischeta(printing::TTemplateDoc& d, const char* panou, int tag) {
  if (auto* p = d.Componenta(QString::fromLatin1(panou))) p->Enabled = true;
  d.BitBtn3->setProperty("Tag", tag);
  d.BitBtn3->show();
}

int64_t Suma(calculation::TImageColection& stat, calculation::TContext& X, TipBorderou Tip) {
  if (Tip == BorderouAvans)
    return platform::CheckedAdd(stat.Catalog.Cere("Avans")->GetValoare(&X),
                                stat.Catalog.Cere("AvansAlteVenituri")->GetValoare(&X));
  return stat.Catalog.Cere("R1")->GetValoare(&X);
}

}  // namespace

AnsiString SteaguriAranjare(const AnsiString& Camp) {
  AnsiString s = Camp;
  if (s.size() == 1) s = "0" + s;
  if (s.size() != 2) throw platform::Exception(QStringLiteral("Eroare"));
  if (s[0] != '0') s[0] = '3';
  return s;
}

AnsiString DupaSeparator(const AnsiString& Intrare, int N) {
  size_t p = 0;
  for (int i = 0; i < N; ++i) {
    p = Intrare.find('|', p);
    if (p == AnsiString::npos) return {};
    ++p;
  }
  return Intrare.substr(p);
}

QString SablonBanca(const AnsiString& Banca) {
  const QString generic = kDosarSabloane + QStringLiteral("Generic.rtf");
  if (!platform::FileExists(generic)) return {};
  const QString sablon = kDosarSabloane + platform::FromAnsi(Banca) + QStringLiteral(".RTF");
  if (!platform::FileExists(sablon)) {
    QFile f;
    if (!platform::OpenForReading(f, platform::NativePath(generic)))
      throw platform::EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(generic));
    platform::WriteFileAtomically(sablon, f.readAll());
  }
  return sablon;
}

QString MotivBorderouImposibil(const AnsiString& Banca, const AnsiString& Intrare) {
  const QString banca = platform::FromAnsi(Banca);
  const QString unde = QStringLiteral(
      " Corectaţi-o în Configurare > Cifre, pagina \"Banci\": alegeţi banca şi apăsaţi PROPRIETATI (fereastra "
      "\"Proprietati Banca\").");
  if (Intrare.empty())
    return QStringLiteral("Banca \"%1\" nu are proprietăţi configurate: borderoul nu ştie ce coloane să tipărească.")
               .arg(banca) +
           QStringLiteral(
               " Configuraţi-le în Configurare > Cifre, pagina \"Banci\": alegeţi banca, apăsaţi PROPRIETATI, alegeţi "
               "modulul băncii (\"Asociata modulului:\") şi apăsaţi OK.");
  const QString tipText = platform::FromAnsi(printing::CampSetari(Intrare, 2)).trimmed();
  bool ok = false;
  const int tip = tipText.toInt(&ok);
  if (!ok || tip < 0 || tip > 4)
    return QStringLiteral(
               "Setarea \"Asociata modulului:\" a băncii \"%1\" are valoarea \"%2\", pe care borderoul nu o "
               "cunoaşte: trebuie să fie 0 ([ banca generica ]), 1 (BCR), 2 (BRD), 3 (BancPost) sau 4 "
               "(B.R.D - 2005 - IBAN/RON).")
               .arg(banca, tipText) +
           unde;
  if (tip == 0) {
    const AnsiString steaguri = printing::CampSetari(Intrare, 3);
    if (steaguri.empty() || steaguri.size() > 2)
      return QStringLiteral(
                 "Setarea \"Numar campuri utilizate:\" a băncii \"%1\" are în lista de bănci valoarea "
                 "\"%2\": borderoul cere una sau două cifre, ultima 1 sau 2 (câmpurile de cont), prima 1, 2 "
                 "sau 3 când se tipăresc şi CNP-ul sau funcţia (\"Includ CNP\", \"Includ denumirea "
                 "functiei\").")
                 .arg(banca, platform::FromAnsi(steaguri)) +
             unde;
  }
  return {};
}

bool CompleteazaBorderou(printing::TTemplateDoc& Doc, int IndexBanca, TipBorderou Tip, QStringList* Negative) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  const data::TStructuraConfigurare& config = *stat.Configurare();
  if (IndexBanca < 0 || IndexBanca >= int(config.ListaBanci.size()))
    throw platform::EListError(
        QString::fromUtf8("Banca cu numărul %1 nu se află în lista băncilor din configurare (%2 bănci).")
            .arg(IndexBanca + 1)
            .arg(config.ListaBanci.size()));
  const AnsiString banca = config.ListaBanci[size_t(IndexBanca)];
  stat.ActualizeazaColoanele(0, false);
  calculation::TEvaluareAngajat evaluare;
  calculation::TContext& X = evaluare.X;

  Doc.setWindowTitle(QStringLiteral("Borderou conturi %1").arg(platform::FromAnsi(banca)));
  Doc.AA.clear();
  int64_t total = 0;
  data::TListaAngajati& lista = stat.ListaAngajati();
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    data::TAngajat* a = lista.GetAngajat(i);
    const auto* r = a->Inregistrare();
    if (!r->GetContPersonalCuNumarCont1() || r->GetBanca11() != banca) continue;
    evaluare.Angajat(a);
    int64_t suma = Suma(stat, X, Tip);
    // A negative amount is no payment: it stays off the slip, its total and
    // the bank's file, and the user hears of it. The personal-account
    // amount of an employee whose rest to pay is negative is such a case
    // whatever that column shows.
    if (Tip != BorderouAvans && suma >= 0) {
      const int64_t rest = stat.Catalog.Cere("RestDePlata")->GetValoare(&X);
      if (rest < 0) suma = rest;
    }
    if (suma < 0) {
      if (Negative)
        *Negative << platform::FromAnsi(r->GetNume1()) + QStringLiteral(": ") +
                         platform::FromAnsi(calculation::ValoareInText(0, suma));
      continue;
    }
    total = platform::CheckedAdd(total, suma);
    if (suma == 0) continue;
    printing::TInregistrareBorderou rand;
    rand.numar = int32_t(Doc.AA.size()) + 1;
    rand.nume = r->GetNume1();
    // As the bank reads it, whatever way it was typed once.
    rand.cont = printing::ContBancarAnsi(r->GetNr11());
    rand.serie = r->GetCod11();
    rand.suma = calculation::ValoareInText(0, suma);
    rand.cnp = r->GetCodNumericPersonal1();
    rand.func = a->GetNumeFunctieBaza();
    Doc.AA.push_back(std::move(rand));
  }
  const printing::TIdentitateUnitate id = printing::IdentitateUnitate();
  Seteaza(Doc, QStringLiteral("EtichetaTotal"), platform::FromAnsi(calculation::ValoareInText(0, total)));
  Seteaza(Doc, QStringLiteral("EtichetaDirector"), platform::FromAnsi(id.DirectorUnitate));
  Seteaza(Doc, QStringLiteral("EtichetaGoala"), QString());
  Seteaza(Doc, QStringLiteral("EtichetaIntocmit"), platform::FromAnsi(id.IntocmitDe));
  // The signatures' captions typed on the configuration page, where typed.
  Seteaza(Doc, QStringLiteral("EtichetaFunctieDirector"),
          platform::FromAnsi(printing::TIdentitateUnitate::Functia(id.Semnatura1Functia, "Director,")));
  Seteaza(Doc, QStringLiteral("EtichetaFunctieContabil"),
          platform::FromAnsi(printing::TIdentitateUnitate::Functia(id.Semnatura2Functia, "Contabil sef,")));
  Seteaza(Doc, QStringLiteral("EtichetaFunctieIntocmit"),
          platform::FromAnsi(printing::TIdentitateUnitate::Functia(id.Semnatura3Functia, "Intocmit,")));

  const QString sablon = SablonBanca(banca);
  if (!sablon.isEmpty()) {
    const printing::TListaPerechi perechi{"BANCA|" + banca};
    std::vector<AnsiString> completat;
    printing::CompleteazaSablon(sablon, &perechi, completat);
  }
  return !Doc.AA.empty();
}

void AranjeazaBorderou(printing::TTemplateDoc& Doc, const AnsiString& Intrare) {
  const printing::TIdentitateUnitate id = printing::IdentitateUnitate();
  // The slip's institution line names the institution and its address, as
  // the bank files it; the heading typed on the configuration page stands
  // at the slip's top.
  const QString unitate = platform::FromAnsi(id.DenumireUnitate + " " + id.AdresaUnitate).trimmed();
  const QString titlu = QStringLiteral("TitluBanca");
  bool ok = false;
  const int tip = platform::FromAnsi(printing::CampSetari(Intrare, 2)).trimmed().toInt(&ok);
  auto faraFunctieSiCnp = [&Doc] {
    EliminaColoana(Doc, QStringLiteral("Functie"));
    EliminaColoana(Doc, QStringLiteral("Cnp"));
  };
  switch (ok ? tip : 0) {
    case 1:
    case 2:
      ArataDischeta(Doc, tip == 1 ? "PanelBCR" : "PanelBRD", tip);
      // The bank properties write "name|kind|code|branch": the branch is the
      // fourth field, with anything after it.
      Seteaza(Doc, titlu,
              QString::fromLatin1(tip == 1 ? "BANCA COMERCIALA ROMANA- sucursala "
                                           : "BANCA ROMANA pentru DEZVOLTARE- sucursala ") +
                  platform::FromAnsi(DupaSeparator(Intrare, 3)));
      Seteaza(Doc, QStringLiteral("LinieUnitate"), unitate);
      if (tip == 2) {
        // BRD's slip holds the client's code (CTAS) where BCR has the card
        // account, and the client's account (CTPCBK) where BCR has the card
        // series: the heads say what the columns hold.
        for (const char* c : {"CaptieCont1", "CaptieCont2"})
          Seteaza(Doc, QString::fromLatin1(c), QStringLiteral("Cod client (CTAS)"));
        for (const char* c : {"CaptieSerie1", "CaptieSerie2"})
          Seteaza(Doc, QString::fromLatin1(c), QStringLiteral("Cont client (CTPCBK)"));
      }
      faraFunctieSiCnp();
      break;
    case 4: {
      // BRD's card accounts fed through their IBAN: the IBAN is the account,
      // there is no card series, and the CNP names the client to the bank.
      // No diskette format is known for them: the slip is printed.
      if (auto* p = Doc.Componenta(QStringLiteral("PanelBRD"))) p->Enabled = true;
      const AnsiString conventie = printing::CampSetari(Intrare, 3);
      QString t = QStringLiteral("BANCA ROMANA pentru DEZVOLTARE - conturi card IBAN/RON");
      if (!platform::FromAnsi(conventie).trimmed().isEmpty())
        t += QStringLiteral(", conventia nr. ") + platform::FromAnsi(conventie).trimmed();
      Seteaza(Doc, titlu, t);
      Seteaza(Doc, QStringLiteral("LinieUnitate"), unitate);
      Seteaza(Doc, QStringLiteral("CaptieCont1"), QStringLiteral("Cont IBAN"));
      Seteaza(Doc, QStringLiteral("CaptieCont2"), QStringLiteral("Cont IBAN"));
      EliminaColoana(Doc, QStringLiteral("Serie"));
      EliminaColoana(Doc, QStringLiteral("Functie"));
      break;
    }
    case 3:
      ArataDischeta(Doc, "PanelBancPost", 3);
      Seteaza(Doc, titlu,
              QStringLiteral("BANCA COMERCIALA BANCPOST - sucursala ") + platform::FromAnsi(DupaSeparator(Intrare, 2)));
      Seteaza(Doc, QStringLiteral("LinieUnitate"), unitate);
      FaraSerie(Doc);
      faraFunctieSiCnp();
      break;
    default: {
      // "<<" and ">>" take the place of the hidden diskette button.
      if (auto* l = qobject_cast<QBoxLayout*>(Doc.layout())) {
        l->removeWidget(Doc.BitBtn1);
        l->removeWidget(Doc.BitBtn2);
        const int loc = l->indexOf(Doc.BitBtn3);
        l->insertWidget(loc, Doc.BitBtn2);
        l->insertWidget(loc, Doc.BitBtn1);
      }
      // "name|0|flags|account|series|title": the title is the sixth field,
      // with anything after it.
      Seteaza(Doc, titlu, platform::FromAnsi(DupaSeparator(Intrare, 5)));
      Seteaza(Doc, QStringLiteral("LinieUnitate"), unitate);
      const QString cont = platform::FromAnsi(printing::CampSetari(Intrare, 4));
      const QString serie = platform::FromAnsi(printing::CampSetari(Intrare, 5));
      Seteaza(Doc, QStringLiteral("CaptieCont1"), cont);
      Seteaza(Doc, QStringLiteral("CaptieCont2"), cont);
      Seteaza(Doc, QStringLiteral("CaptieSerie1"), serie);
      Seteaza(Doc, QStringLiteral("CaptieSerie2"), serie);
      const AnsiString s = SteaguriAranjare(printing::CampSetari(Intrare, 3));
      if (s == "01") {
        FaraSerie(Doc);
        faraFunctieSiCnp();
      } else if (s == "02") {
        faraFunctieSiCnp();
      } else if (s == "32") {
        // The account gets the room of a whole IBAN (24 characters) in the
        // designed font; the card series, a few characters, the rest.
        MutaColoanaBorderouBanca(Doc, QStringLiteral("Functie"), 48, 50);
        MutaColoanaBorderouBanca(Doc, QStringLiteral("Cnp"), 76, 78);
        MutaColoanaBorderouBanca(Doc, QStringLiteral("Cont"), 100, 102);
        MutaColoanaBorderouBanca(Doc, QStringLiteral("Serie"), 145, 147);
      } else if (s == "31") {
        MutaColoanaBorderouBanca(Doc, QStringLiteral("Functie"), 55, 57);
        MutaColoanaBorderouBanca(Doc, QStringLiteral("Cnp"), 95, 97);
        MutaColoanaBorderouBanca(Doc, QStringLiteral("Cont"), 119, 121);
        EliminaColoana(Doc, QStringLiteral("Serie"));
      }
    }
  }
  PotrivesteLatimile(Doc);
}

void TiparesteBorderou(QWidget* Fereastra, int IndexBanca, TipBorderou Tip) {
  auto doc = std::make_unique<printing::TTemplateDoc>(Fereastra);
  QStringList negative;
  const bool randuri = CompleteazaBorderou(*doc, IndexBanca, Tip, &negative);  // checks the index first
  const AnsiString banca = calculation::ConfigurareCurenta().ListaBanci[size_t(IndexBanca)];
  if (!negative.isEmpty())
    platform::ShowMessage(
        QStringLiteral("Următorii angajaţi cu cont la banca %1 au de primit o sumă negativă (reţinerile depăşesc "
                       "venitul) şi nu apar pe borderou, în totalul lui şi în fişierul băncii:\n")
            .arg(platform::FromAnsi(banca)) +
        negative.join(QLatin1Char('\n')) + QStringLiteral("\nVerificaţi-le în statul de plată."));
  if (!randuri) {
    QString mesaj = QStringLiteral("Toti angajatii cu cont la banca %1 au 0 (zero) lei de primit sau nu aveti "
                                   "nici un angajat cu cont la aceasta banca")
                        .arg(platform::FromAnsi(banca));
    // An account at the bank pays the "Cont Personal" column, which holds the
    // rest to pay only where "Are cont personal" is ticked: else the rest is
    // paid in cash and the slip has nothing for him. Named, with where to tick.
    if (Tip != BorderouAvans) {
      QStringList numerar;
      data::TListaAngajati& lista = calculation::StatDePlataCurent().ListaAngajati();
      for (int i = 0; i < lista.NumarAngajati(); ++i) {
        const auto* r = lista.GetAngajat(i)->Inregistrare();
        if (r->GetContPersonalCuNumarCont1() && r->GetBanca11() == banca && !r->GetAreContPersonal1())
          numerar << platform::FromAnsi(r->GetNume1());
      }
      if (!numerar.isEmpty())
        mesaj += QStringLiteral(
                     ".\nUrmătorii angajaţi au cont la banca %1, dar restul lor de plată se plăteşte în numerar, "
                     "pentru că pe fişa personală nu este bifat \"Are cont personal\" (secţiunea \"Indicatori "
                     "speciali\"):\n")
                     .arg(platform::FromAnsi(banca)) +
                 numerar.join(QLatin1Char('\n'));
    }
    platform::ShowMessage(mesaj);
    return;
  }
  if (Tip != BorderouConturi) {
    doc->NumeBanca = banca;
    const AnsiString intrare = printing::SetariBancaPentru(calculation::ConfigurareCurenta().ListaAsocieriBanci, banca);
    // Settings the slip cannot use are named, with where to correct them.
    if (const QString motiv = MotivBorderouImposibil(banca, intrare); !motiv.isEmpty()) {
      platform::ShowMessage(motiv);
      return;
    }
    AranjeazaBorderou(*doc, intrare);
  }
  doc->ShowModal();
}

}  // namespace month
