#include "tools/InstitutieDemo.h"

#include <QDir>
#include <array>
#include <cstdio>

#include "data/Angajat.h"
#include "data/CacheFunctii.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "tools/CifreleLegii.h"

namespace tools {

using namespace data;

namespace {

AnsiString A(const char* utf8) { return platform::Utf8ToAnsi(utf8); }

struct Model {
  const char* nume;
  const char* prenume;
  TTipIncadrare tip;
  const char* baza;        // base position
  const char* completare;  // completing position (completed kinds)
  const char* secundara;   // secondary non-didactic position
  int32_t norma;           // teaching norm in hundredths, or the norm size
  bool sot;
  int32_t copii;
  int32_t aniVechime;
};

// Twelve employees covering every employment kind.
const std::array<Model, 12> kModele = {{
    {"Popescu", "Ion", tiDidactica, "Profesor", nullptr, nullptr, 1800, true, 2, 22},
    {"Ionescu", "Maria", tiDidacticaCompletata, "Profesor", "Invatator", nullptr, 1400, false, 1, 15},
    {"Ştefănescu", "Ana-Maria", tiDidacticaSecondata, "Invatator", nullptr, "Secretar", 1800, false, 0, 9},
    {"Georgescu", "Dan", tiDidacticaComletataSecondata, "Profesor", "Educatoare", "Bibliotecar", 1200, true, 3, 30},
    {"Vasilescu", "Elena", tiNondidactica, "Secretar", nullptr, nullptr, 100, false, 1, 12},
    {"Dumitru", "Vasile", tiNondidacticaSecondata, "Administrator", nullptr, "Paznic", 100, true, 0, 25},
    {"Munteanu", "Radu", tiDidactica, "Profesor", nullptr, nullptr, 0, false, 0, 3},  // paid by the hour
    {"Constantinescu", "Ioana", tiDidactica, "Educatoare", nullptr, nullptr, 2500, false, 2, 6},
    {"Marinescu", "Gheorghe", tiNondidactica, "Paznic", nullptr, nullptr, 100, false, 0, 18},
    {"Rădulescu", "Ţuţu", tiNondidactica, "Ingrijitor", nullptr, nullptr, 50, false, 1, 4},
    {"Stan", "Florin", tiDidactica, "Profesor", nullptr, nullptr, 900, false, 0, 1},  // part norm, by the hour
    {"Dobre", "Cristina", tiDidacticaCompletata, "Invatator", "Profesor", nullptr, 1000, true, 1, 11},
}};

// A teaching position holds its grid factor (five decimals: 145000 is 1,45
// times the reference salary) and a norm of 18 hours; a non-teaching one its
// salary in lei for 168 hours a month.
std::unique_ptr<TFunctie> Functie(const char* nume, bool didactica, int32_t imagine, int64_t salar) {
  if (didactica)
    return std::make_unique<TFunctieDidactica>(A(nume), std::make_unique<TValoareConstanta>(salar),
                                               std::make_unique<TValoareConstanta>(18),
                                               std::make_unique<TValoareConstanta>(18), imagine);
  auto n = std::make_unique<TFunctieNondidactica>(A(nume), imagine);
  n->SalarIncadrare = static_cast<int32_t>(salar);
  n->Ore = 168;
  n->Pe = 2;
  return n;
}

// The norm in hundredths of the position's 18 hours; the form-master bonus
// goes with the base position of a teacher on a norm.
std::unique_ptr<TIncadrareDidacticaSimpla> Simpla(int32_t id, const char* functie, int32_t norma, bool diriginte) {
  auto s = TIncadrareDidacticaSimpla::Create(id);
  s->Inregistrare()->SetNumeFunctie1(A(functie));
  s->Inregistrare()->SetNormaDidactica1(norma);
  s->Sporuri = {"00Spor de vechime"};
  if (diriginte) s->Sporuri.push_back("01Spor de dirigentie");
  return s;
}

// The norm in percent of the position's 168 hours.
std::unique_ptr<TIncadrareNondidactica> Nondidactica(int32_t id, const char* functie, int32_t norma, int64_t salar) {
  auto n = TIncadrareNondidactica::Create(id);
  n->Inregistrare()->SetNumeFunctie1(A(functie));
  n->Inregistrare()->SetDimensiuneNorma1(norma * 168);
  n->Inregistrare()->SetValoareAsociata1(salar);
  n->Inregistrare()->SetMetodaCalcul1(mcProportional);
  n->Sporuri = {"00Spor de vechime"};
  return n;
}

// A personal code that passes the check: sex and century, the birth date,
// a county and a serial made of `numar`, then the check digit. Distinct
// numbers give distinct codes (up to 46000 of them).
AnsiString Cnp(int32_t numar, bool barbat, int32_t an, int32_t luna, int32_t zi) {
  const int32_t sex = an >= 2000 ? (barbat ? 5 : 6) : (barbat ? 1 : 2);
  char c[32];
  std::snprintf(c, sizeof c, "%d%02d%02d%02d%02d%03d", sex, an % 100, luna, zi, 1 + (numar / 1000) % 46, numar % 1000);
  static constexpr int kPonderi[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
  int suma = 0;
  for (int k = 0; k < 12; ++k) suma += (c[k] - '0') * kPonderi[k];
  const int control = suma % 11 == 10 ? 1 : suma % 11;
  return AnsiString(c, 12) + char('0' + control);
}

// Every person of the demo has his own number: the employee, his spouse and
// up to three children.
int32_t NumarPersoana(int32_t angajat, int32_t rol) { return angajat * 5 + rol; }

// The laws that changed a figure, from the month each took effect. The 2008
// row holds the figures the demo school always had.
struct LegeCifre {
  int32_t AnLuna;  // year * 100 + month
  CifreleLegii Cifre;
};
constexpr LegeCifre kLegi[] = {
    {200801, {950, 500, 1762}},
    // From 1 October 2008 the minimum wage is 540 lei.
    {200810, {950, 540, 1762}},
    // From 1 January 2009 the employee's CAS is 10,5 % and the minimum wage 600 lei.
    {200901, {1050, 600, 1693}},
    {201001, {1050, 600, 1836}},
};

// The pension column's caption carries the rate ("9,50").
AnsiString ColoanaCas(int32_t procent) {
  char t[64];
  std::snprintf(t, sizeof t, "%d,%02d%%)|1410|4", procent / 100, procent % 100);
  return A("Contribuţie CAS (") + t;
}

}  // namespace

CifreleLegii CifreleLunii(int32_t an, int32_t luna) {
  const int32_t anLuna = an * 100 + luna;
  CifreleLegii c = kLegi[0].Cifre;
  for (const LegeCifre& l : kLegi)
    if (l.AnLuna <= anLuna) c = l.Cifre;
  return c;
}

TAngajat& AngajeazaDinDemo(TDateStatDePlata& stat, int32_t i, const OptiuniDemo& o) {
  const int32_t id = stat.Index();
  TListaAngajati& lista = stat.ListaAngajati();
  TLunaCurentaDB& l = stat.DateLunaCurenta();
  const Model& m = kModele[i % kModele.size()];
  auto a = TAngajat::Create(id);
  TAngajatV2& r = *a->Inregistrare();
  AnsiString nume = A(m.nume);
  if (i >= static_cast<int32_t>(kModele.size())) nume += " " + std::to_string(i / kModele.size() + 1);
  r.SetNume1(nume);
  r.SetPrenume1(A(m.prenume));
  r.SetCodNumericPersonal1(Cnp(NumarPersoana(i, 0), i % 2 == 0, o.An - 28 - i % 30, 1 + i % 12, 1 + i % 28));
  r.SetAdrLocalitatea1(A("Râmnicu Vâlcea"));
  r.SetJudetul1(A("Vâlcea"));
  r.SetStrada1(A("Str. Ştirbei Vodă"));
  r.SetNumar1(std::to_string(1 + i % 90));
  r.SetGradDidactic1(1 + i % 4);  // study levels 1 to 12
  r.SetDataAngajariiSanatate1(39722);
  r.SetDataIncetariiSanatate1(39722);
  r.SetImpozitatAici1(true);
  r.SetAreContPersonal1(i % 3 != 2);
  a->SetTipIncadrare(m.tip);
  switch (m.tip) {
    case tiDidactica:
    case tiDidacticaSecondata:
      a->SetFunctiaDidacticaBaza(Simpla(id, m.baza, m.norma, m.norma != 0 && m.norma != 900));
      break;
    case tiDidacticaCompletata:
    case tiDidacticaComletataSecondata:
      a->SetFunctiaDidacticaBaza(Simpla(id, m.baza, m.norma, m.norma != 0 && m.norma != 900));
      a->SetFunctiaDidacticaCompletare(Simpla(id, m.completare, 1800 - m.norma, false));
      break;
    case tiNondidactica:
    case tiNondidacticaSecondata:
      a->SetFunctiaNondidacticaBaza(Nondidactica(id, m.baza, m.norma, 980));
      break;
    case tiNedefinit:
      break;
  }
  if (m.secundara) a->SetFunctiaNondidacticaSecundara(Nondidactica(id, m.secundara, 50, 450));
  if (m.norma == 0 || m.norma == 900) {
    // Paid by the hour: reference salary and hours.
    r.SetSalarReferintaPlataCuOra1(2000);
    r.SetNrOreReferinta1(72);
  }
  // The teacher without a norm is marked paid by the hour only ("Plata cu ora intern").
  if (m.norma == 0) r.SetModIncadrareBaza1(4);
  // Seniority: one period in education up to the reference month, one outside it at 75 %.
  TCalculVechime& v = *a->Vechime();
  v.SetNumarPerioade(2);
  const int32_t anStart = o.An - m.aniVechime;
  for (auto [p, ziI, lunaI, anI, ziS, lunaS, anS] : {std::array<int32_t, 7>{0, 1, 9, anStart, 31, 8, o.An},
                                                     std::array<int32_t, 7>{1, 1, 3, anStart - 2, 1, 9, anStart}}) {
    v.SetCifrePerioada(p, TCalculVechime::ZiInceput, ziI);
    v.SetCifrePerioada(p, TCalculVechime::LunaInceput, lunaI);
    v.SetCifrePerioada(p, TCalculVechime::AnInceput, anI);
    v.SetCifrePerioada(p, TCalculVechime::ZiSfarsit, ziS);
    v.SetCifrePerioada(p, TCalculVechime::LunaSfarsit, lunaS);
    v.SetCifrePerioada(p, TCalculVechime::AnSfarsit, anS);
  }
  v.SetInInvatamant(0, true);
  v.SetProcent(1, 75);
  v.SetLunaReferinta(o.Luna);
  v.SetAnulReferinta(o.An);
  v.SetProcentCrestere(100);
  // Dependants: a spouse and children.
  if (m.sot) {
    r.SetAreSotInIntretinere1(true);
    const AnsiString cnpSot = Cnp(NumarPersoana(i, 1), false, o.An - 27 - i % 30, 1 + (i + 5) % 12, 1 + (i + 9) % 28);
    auto sot = TPersoanaInIntretinere::Create();
    sot->Inregistrare()->SetNumeSiPrenume1(nume + " " + A("Mădălina"));
    sot->Inregistrare()->SetCNP1(cnpSot);
    sot->Inregistrare()->SetGradRudenie1(grSot);
    a->SetSotInIntretinere(std::move(sot));
    auto* p = r.GetListaPersoaneIntretinute1()->AddNew();
    p->SetNume1(nume);
    p->SetPrenume1(A("Mădălina"));
    p->SetCNP1(cnpSot);
    p->SetGradRudenie1(0);
    p->SetFactor1(-1);
  }
  for (int32_t c = 0; c < m.copii; ++c) {
    auto* p = r.GetListaPersoaneIntretinute1()->AddNew();
    p->SetNume1(nume);
    p->SetPrenume1(c == 0 ? A("Andrei") : c == 1 ? A("Irina") : A("Şerban"));
    p->SetCNP1(Cnp(NumarPersoana(i, 2 + c), c % 2 == 0, o.An - 3 - 4 * c, 1 + (i + c) % 12, 1 + (i + 3 * c) % 28));
    p->SetGradRudenie1(c + 1);
    p->SetStareSanatate1(c == 2 ? 1 : 0);
    p->SetFactor1(c == 2 ? 15000 : -1);
  }
  a->ListaRetineri = {"Sindicat"};
  // The night bonus on the non-didactic base employment of every other guard or secretary.
  if (i % 2 == 0 && !a->EsteDidactic()) a->GetFunctiaNondidacticaBaza()->Sporuri.push_back("00Spor de noapte");
  if (i % 3 == 0) a->ListaRetineri.push_back("CAR");
  // Values typed over computed ones.
  if (i % 4 == 1) {
    r.SetAreDiferente1(true);
    a->ListaDiferente().SeteazaValoare(1330, "VenitBrut", 10 + i, "TVariabilaSuma");
    a->ListaDiferente().SeteazaValoare(77, "TotalBrutDePlataTransfer", 25, "TVariabilaTransfer");
  }
  TAngajat& angajat = *a;
  lista.Add(std::move(a));

  // Monthly inputs.
  // Medical leave (3 days) and rest leave (5 days) are days not worked.
  const int32_t zile = o.ZileLucratoare - (i % 5 == 2 ? 3 : 0) - (i % 6 == 3 ? 5 : 0);
  l.TimpLucrat->Adauga(nume, zile);
  if (i % 5 == 2) {
    auto cm = std::make_unique<TConcediiMedicaleItem>();
    cm->Nume = nume;
    cm->Functia = A(m.baza);
    cm->SumaCAS = 240;
    cm->FondSalarii = 60;
    l.ConcediiMedicaleLunii->Adauga(std::move(cm))->SetNumarZile(3);
  }
  if (m.norma == 0 || m.norma == 900) l.NumarOre->SetValoare(nume, 1250 + 25 * (i % 8));
  // The part-norm teacher also has hours beyond the norm at both rates.
  if (m.norma == 900) {
    l.NumarOre50->SetValoare(nume, 400);
    l.NumarOre100->SetValoare(nume, 200);
  }
  if (i % 6 == 3) l.ZileOdihna->SetValoare(nume, 5);
  if (i % 2 == 0) l.Avans->SetValoare(nume, 300);
  if (i % 7 == 0) l.Prime->SetValoare(nume, 150);
  if (m.tip == tiDidacticaCompletata || m.tip == tiDidacticaComletataSecondata) l.PrimeCompletare->SetValoare(nume, 50);
  l.Retineri->GetRetinereLista("Sindicat")->SetValoare(nume, 12);
  if (i % 3 == 0) l.Retineri->GetRetinereLista("CAR")->SetValoare(nume, 100);
  if (i % 4 == 0) l.NumarOreNoapte->SetValoare(nume, 16);
  return angajat;
}

std::unique_ptr<TDateStatDePlata> CreeazaInstitutiaDemo(int32_t id, const OptiuniDemo& o) {
  auto stat = std::make_unique<TDateStatDePlata>(id);
  auto luna = std::make_unique<TLunaCurentaDB>(id);
  luna->DeschideLuna(o.Luna, o.An, o.ZileLucratoare);
  luna->Data1 = luna->Data2 = luna->Data3 = 39722;  // 1 October 2008
  stat->SetLunaCurenta(std::move(luna));

  TListaFunctii& functii = *stat->ListaFunctii();
  functii.Add(Functie("Profesor", true, 1, 145000));
  functii.Add(Functie("Invatator", true, 2, 128000));
  functii.Add(Functie("Educatoare", true, 3, 121000));
  functii.Add(Functie("Secretar", false, 4, 980));
  functii.Add(Functie("Administrator", false, 4, 1020));
  functii.Add(Functie("Bibliotecar", false, 4, 910));
  functii.Add(Functie("Paznic", false, 5, 700));
  functii.Add(Functie("Ingrijitor", false, 5, 650));
  functii.ActualizeazaIndex();
  // Staff groups (the list of "numegrupe.txt"): the teaching positions
  // "Didactic", the secretary and the librarian "Didactic auxiliar", the
  // administrator "Personal tesa", the guard and the cleaner "Muncitori".
  for (const auto& [nume, grupa] : {std::pair{"Secretar", 5}, std::pair{"Bibliotecar", 5},
                                    std::pair{"Administrator", 7}, std::pair{"Paznic", 9}, std::pair{"Ingrijitor", 9}})
    functii.GetFunctie(functii.IndexDupaNume(A(nume)))->SetGrupa(grupa);

  // Bonuses: seniority by intervals, a fixed form-master bonus, a night bonus by percent.
  {
    TListaSporuri& sporuri = *stat->ListaSporuri();
    auto vechime = std::make_unique<TSpor>();
    vechime->Inregistrare()->SetNumeSpor1("Spor de vechime");
    vechime->Inregistrare()->SetCategorieSpor1(csNormal);
    vechime->Inregistrare()->SetSalarDeBaza1(true);
    auto intervale = std::make_unique<TMetodaCalculSporProcentLista>();
    intervale->Inregistrare()->SetNumeMetoda1("Conform legii");
    // Of the salary for the time worked, so that leave days get their share.
    intervale->InregistrareBaza()->SetBazaDeCalcul1(bcTimpLucrat);
    const int32_t limite[][3] = {{36, 60, 5}, {60, 120, 10}, {120, 180, 15}, {180, 240, 20}, {240, 1200, 25}};
    intervale->SetNumarRinduri(5);
    for (int32_t r = 0; r < 5; ++r) {
      intervale->SetDeLa(r, limite[r][0]);
      intervale->SetPinaLa(r, limite[r][1]);
      intervale->SetProcent(r, limite[r][2] * 10000);
    }
    vechime->Variante.push_back(std::move(intervale));
    sporuri.Add(std::move(vechime));

    auto dirigentie = std::make_unique<TSpor>();
    dirigentie->Inregistrare()->SetNumeSpor1("Spor de dirigentie");
    // Counted as the form-master bonus: a bonus only teaching staff have.
    dirigentie->Inregistrare()->SetAsimilatClasei1(4);
    auto fix = std::make_unique<TMetodaCalculSporValoareSimpla>(100);
    fix->Inregistrare()->SetNumeMetoda1(A("Sumă fixă"));
    dirigentie->Variante.push_back(std::make_unique<TMetodaCalculSporValoareSimpla>(0));
    dirigentie->Variante.push_back(std::move(fix));
    sporuri.Add(std::move(dirigentie));

    auto noapte = std::make_unique<TSpor>();
    noapte->Inregistrare()->SetNumeSpor1("Spor de noapte");
    // Paid over the base salary, with social contributions.
    noapte->Inregistrare()->SetSalarDeBaza1(false);
    noapte->Inregistrare()->SetContributiiSociale1(true);
    auto procent = std::make_unique<TMetodaCalculSporProcent>();
    procent->Inregistrare()->SetNumeMetoda1("25%");
    procent->InregistrareBaza()->SetBazaDeCalcul1(bcTimpLucrat);
    procent->InregistrareProcent()->SetProcent1(25 * 10000);
    noapte->Variante.push_back(std::move(procent));
    sporuri.Add(std::move(noapte));
  }
  // Deductions: union dues by percent, the mutual-aid fund by a fixed amount.
  {
    TListaRetineriDB& retineri = *stat->ListaRetineri();
    auto sindicat = std::make_unique<TRetinere>();
    sindicat->Inregistrare()->SetNumeleRetinerii1("Sindicat");
    sindicat->Inregistrare()->SetModDeCalcul1(crProcentSalarConformIncadrarii);
    sindicat->Inregistrare()->SetValue1(100);  // 1 %
    sindicat->Inregistrare()->SetDedusDinImpozit1(true);
    retineri.Add(std::move(sindicat));
    auto car = std::make_unique<TRetinere>();
    car->Inregistrare()->SetNumeleRetinerii1("CAR");
    car->Inregistrare()->SetModDeCalcul1(crValoareFixa);
    car->Inregistrare()->SetValue1(100);
    car->Inregistrare()->SetValoriFixeDistincte1(true);
    retineri.Add(std::move(car));
  }
  stat->Configurare()->ListaNivele = {A("Învăţământ gimnazial")};
  // Amounts in new lei, the reference salary of teachers 1000 lei (four
  // decimals), contributions after the 2001 rules with the pension rate and
  // the average gross salary's ceiling of the month written.
  const CifreleLegii legea = CifreleLunii(o.An, o.Luna);
  {
    auto& c = *stat->Configurare()->Inregistrare();
    c.SetCalculezInRON1(true);
    c.SetReferintaDidactici1(1000 * 10000);
    c.SetDataCalculSalarii1(1);
    c.SetCoeficientContributieCas1(legea.ProcentCas);
    c.SetSalarMediuBrut1(legea.SalarMediuBrut);
    // The hourly-pay rates of the hours beyond the norm: 50 % and 100 %.
    c.SetProcentPco501(50);
    c.SetProcentPco1001(100);
    c.SetAutosalvare1(o.Autosalvare);
    c.SetIntervalAutoSalvare1(o.IntervalAutoSalvare);
  }

  for (int32_t i = 0; i < o.NumarAngajati; ++i) AngajeazaDinDemo(*stat, i, o);
  TLunaCurentaDB& l = stat->DateLunaCurenta();
  TListaAngajati& lista = stat->ListaAngajati();
  // The second view of the compensated salary (1133) shares the first one's
  // identity; month lists keep it hidden, as this one does.
  l.Coloane = {A("Număr curent|300|4"),
               A("Numele şi prenumele|400|4"),
               A("Codul Numeric Personal|452|0"),
               A("Funcţia|500|4"),
               A("Tranşa salarizare|800|4"),
               A("Norma didactică|1000|4"),
               A("Salar Conform Încadrării|1080|4"),
               A("Număr zile lucrate|1090|4"),
               A("Număr zile concediu medical|1100|4"),
               A("Număr zile concedii de odihnă|1110|4"),
               A("Salar pentru timp lucrat compensat (varianta #2)|1133|0"),
               A("Sporuri incluse în salariile de bază|1140|4"),
               A("TOTAL SALARII DE BAZĂ|1150|4"),
               A("Număr ore|1190|4"),
               A("Venit Asigurat|1384|1"),
               A("Venit brut|1330|4"),
               A("şomaj (1%)|1400|4"),
               ColoanaCas(legea.ProcentCas),
               A("Deducerea personală de bază|1470|4"),
               A("Impozit|1490|4"),
               A("Reţineri configurate prin program|1530|4"),
               A("Avans|1540|4"),
               A("Rest de plată|1550|4")};
  l.ActualizeazaIndexGrupe();
  l.SalariulMinim = legea.SalariulMinim;
  if (o.NumarAngajati > 0) l.MemoreazaRaspuns(A("Diferenţe"), "Popescu", 1330, 0);
  // The position caches as the program leaves them after its column
  // rebuild: the files read and saved again keep every byte.
  functii.ActualizeazaIndex();
  for (int32_t i = 0; i < lista.NumarAngajati(); ++i) ActualizeazaIndexFunctii(*lista.GetAngajat(i), functii);
  return stat;
}

void ScrieInstitutiaDemo(const AnsiString& folder, const OptiuniDemo& o) {
  platform::MakeFolders(platform::NativePath(platform::FromAnsi(folder)));
  auto stat = CreeazaInstitutiaDemo(-1, o);
  stat->SetCaleDate(folder);
  stat->SalveazaFisierele(folder);
}

}  // namespace tools
