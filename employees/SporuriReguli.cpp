/*
 * Converts typed bonus values to stored numbers and back, decides how a saved bonus is placed in
 * the list, and carries a rename through the employees. Percents are integers in ten-thousandths
 * of a percent, so the parser and both formatters share the factor 10000 and must change together.
 * PlasareSpor compares the namesake found by HomonimSpor with the edited bonus by pointer, not by
 * name. Nothing is kept between calls; the lookup and the rename work on the objects the caller
 * passes in.
 */
#include "employees/SporuriReguli.h"

#include "data/Angajat.h"
#include "data/Sporuri.h"
#include "employees/EditoareComune.h"
#include "platform/Exceptions.h"

namespace employees {

// The first fifteen entries of CategoriiSpor follow this same order, but several captions are
// spelled differently, so the two lists match by position and not by text.
const char* const kCategoriiMeniu[15] = {"Indemnizatie de conducere",
                                         "Salar de merit",
                                         "Gradatie de merit",
                                         "Indemnizatie pt. invatamant special",
                                         "Spor dirigentie, invatatori, institutori",
                                         "Spor conditii incordare psihica (stres)",
                                         "Spor stabilitate",
                                         "Spor vechime",
                                         "Spor titlu stiintific (doctorat)",
                                         "Spor practica pedagogica",
                                         "Spor rural si zone izolate",
                                         "Conditii periculoase si vatamatoare",
                                         "Spor conditii grele de munca",
                                         "Ore suplimentare",
                                         "Spor de noapte"};

QStringList CategoriiSpor() {
  // "ş" comes back where the stored captions lost it ("titlu ştiintific").
  QStringList r;
  // Sixteen fixed captions here and ten generated ones below; the sixteenth has no counterpart in
  // kCategoriiMeniu.
  for (const char* t :
       {"Indemnizatie de conducere", "Salar de merit", "Gradatie de merit", "Indemnizatie pentru învatamânt special",
        "Spor dirigentie, învatatori, educatori,institutori", "Spor conditii încordare psihica", "Spor stabilitate",
        "Spor vechime", "Spor titlu ştiintific", "Spor practica pedagogica", "Spor rural si zone izolate",
        "Spor conditii periculoase şi vatamatoare", "Spor conditii grele de munca", "Ore suplimentare",
        "Spor de noapte", "Spor complexitate C.F.P."})
    r << QString::fromUtf8(t);
  for (int i = 1; i <= 10; ++i) r << QStringLiteral("Alte sporuri %1").arg(i);
  return r;
}

std::optional<QChar> TastaValoare(const QString& text, QChar tasta) {
  // isDigit also accepts digits of other scripts, so the bound of 128 limits it to 0-9.
  if (tasta.isDigit() && tasta.unicode() < 128) return tasta;
  if (tasta == QLatin1Char('\r') || tasta == QLatin1Char('\b') || tasta == QLatin1Char('\t')) return tasta;
  // With "12,5" already in the text, both '.' and ',' fall through to nullopt, so typing cannot
  // add a second comma.
  if (!text.contains(QLatin1Char(','))) {
    if (tasta == QLatin1Char('.') || tasta == QLatin1Char(',')) return QLatin1Char(',');
  }
  return std::nullopt;
}

QString CurataValoare(const QString& text) {
  QString r;
  // Commas are not counted, so "1,2,3" comes back unchanged and also passes DoarCifreSiVirgula.
  for (QChar c : text)
    if ((c.isDigit() && c.unicode() < 128) || c == QLatin1Char(',')) r += c;
  return r;
}

bool DoarCifreSiVirgula(const QString& text) { return CurataValoare(text) == text; }

std::optional<int64_t> ProcentDinText(const QString& text) {
  const int v = text.indexOf(QLatin1Char(','));
  QString intreg = (v < 0 ? text : text.left(v)).trimmed();
  QString fractie = v < 0 ? QStringLiteral("0000") : text.mid(v + 1).trimmed();
  // Lets ",5" through as 0 and "5000", which gives 5000.
  if (intreg.isEmpty()) intreg = QStringLiteral("0");
  // A fifth decimal would shift the whole value by a factor of ten.
  if (fractie.size() > 4 || fractie.contains(QLatin1Char(','))) return std::nullopt;
  // Padding on the right keeps each decimal in its place: "12,5" becomes "12" + "5000" = 125000,
  // and "12,05" becomes "12" + "0500" = 120500.
  fractie = fractie.leftJustified(4, QLatin1Char('0'));
  bool bun = false;
  const int64_t r = QString(intreg + fractie).toLongLong(&bun);
  // Reached when something other than digits is left in the text or the number does not fit 64
  // bits.
  if (!bun) return std::nullopt;
  return r;
}

QString TextProcent(int64_t procent) {
  // The remainder needs its leading zeros: 120500 leaves 500, shown as "12,0500"; without them
  // "12,500" would read back as 125000.
  return QString::number(procent / 10000) + QLatin1Char(',') +
         QString::number(procent % 10000).rightJustified(4, QLatin1Char('0'));
}

QString TextProcentBanda(int64_t procent) {
  return QString::number(procent / 10000).rightJustified(2, QLatin1Char('0')) +
         QString::number(procent % 10000).rightJustified(4, QLatin1Char('0'));
}

int64_t ValoareFixaDinText(const QString& text, const QString& caseta) {
  // The decimals are cut, not rounded: "1500,75" gives 1500.
  const QString t = text.left(text.indexOf(QLatin1Char(',')) < 0 ? text.size() : text.indexOf(QLatin1Char(',')));
  return IntregDinCaseta(t, caseta);
}

data::TSpor* HomonimSpor(const data::TListaSporuri& lista, const platform::AnsiString& nume) {
  data::TSpor* r = nullptr;
  // There is no early exit, so among bonuses with equal names the last one wins.
  for (int i = 0; i < lista.NumarSporuri(); ++i)
    if (lista.GetSpor(i)->Inregistrare()->GetNumeSpor1() == nume) r = lista.GetSpor(i);
  return r;
}

TPlasareSpor PlasareSpor(const data::TSpor* editat, const data::TSpor* homonim) {
  // A null namesake also leads to IntreabaDuplicat: an edited bonus given a name not yet in the
  // list is asked about, not replaced silently.
  if (editat) return homonim == editat ? TPlasareSpor::Inlocuieste : TPlasareSpor::IntreabaDuplicat;
  return homonim ? TPlasareSpor::IntreabaInlocuire : TPlasareSpor::Adauga;
}

QStringList RedenumesteSporLaAngajati(data::TListaAngajati& angajati, const platform::AnsiString& vechi,
                                      const platform::AnsiString& nou) {
  QStringList necunoscuti;
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    const int tip = int(a->Inregistrare()->GetTipIncadrare1());
    // The kind decides which employments are touched. A new kind needs its own case here, or its
    // employees are only reported and keep the old bonus name.
    switch (tip) {
      case 0:
        a->GetFunctiaDidacticaBaza()->RedenumesteSpor(vechi, nou);
        break;
      case 1:
        a->GetFunctiaDidacticaBaza()->RedenumesteSpor(vechi, nou);
        a->GetFunctiaDidacticaCompletare()->RedenumesteSpor(vechi, nou);
        break;
      case 2:
        a->GetFunctiaDidacticaBaza()->RedenumesteSpor(vechi, nou);
        a->GetFunctiaNondidacticaSecundara()->RedenumesteSpor(vechi, nou);
        break;
      case 3:
        a->GetFunctiaDidacticaBaza()->RedenumesteSpor(vechi, nou);
        a->GetFunctiaDidacticaCompletare()->RedenumesteSpor(vechi, nou);
        a->GetFunctiaNondidacticaSecundara()->RedenumesteSpor(vechi, nou);
        break;
      case 4:
        a->GetFunctiaNondidacticaBaza()->RedenumesteSpor(vechi, nou);
        break;
      case 5:
        a->GetFunctiaNondidacticaSecundara()->RedenumesteSpor(vechi, nou);
        a->GetFunctiaNondidacticaBaza()->RedenumesteSpor(vechi, nou);
        break;
      default:
        // The loop goes on after an unknown kind, so a non-empty result means the other employees
        // have still been renamed.
        necunoscuti << platform::FromAnsi(a->Inregistrare()->GetNume1());
    }
  }
  return necunoscuti;
}

QString TextIan2010(int32_t c) {
  switch (c) {
    case 0:
      return QStringLiteral("Pe statul de plata");
    case 1:
      return QStringLiteral("In grila");
    case 2:
      return QStringLiteral("Compensator");
    default:
      return QStringLiteral("?");
  }
}

}  // namespace employees
