/*
 * Turns values that fall outside a declared range into either an exception or a correction. The
 * checking functions throw EInAfaraLimitelor with a finished Romanian message, while AduceInLimite
 * clamps the value and adds a line to the caller's list. Both show figures through TLimita::Text,
 * so hours read the same in refusals and corrections. A flag kept per thread lets DupaVerificari
 * end a pass that only checks.
 */
#include "data/Limite.h"

namespace data {

QString TLimita::Text(int64_t v) const {
  if (Fel != TFelLimita::Ore && Fel != TFelLimita::Sutimi) return QString::number(v);
  // The sign is split off first, since -50 / 100 is 0 and would lose it: -50 becomes "-0,50", and
  // 1405 becomes "14,05". Negating as unsigned also holds for the lowest int64_t.
  const uint64_t a = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return QStringLiteral("%1%2,%3")
      .arg(v < 0 ? QStringLiteral("-") : QString())
      .arg(a / 100)
      .arg(a % 100, 2, 10, QLatin1Char('0'));
}

namespace {

QString MesajRefuz(const TLimita& l, const QString& lista, const QString& angajat, int64_t v, const QString& motiv) {
  QString t = QStringLiteral("Valoarea %1 nu poate fi trecută în lista \"%2\"").arg(l.Text(v), lista);
  if (!angajat.isEmpty()) t += QStringLiteral(" la angajatul %1").arg(angajat);
  // A reason from the month replaces the range's own name in the brackets.
  if (!motiv.isEmpty())
    return t + QStringLiteral(": luna lasă numai valori între %1 şi %2 (%3). A rămas valoarea anterioară.")
                   .arg(l.Text(l.Minim), l.Text(l.Maxim), motiv);
  return t + QStringLiteral(": fişierul lunii păstrează numai valori între %1 şi %2 (%3).")
                 .arg(l.Text(l.Minim), l.Text(l.Maxim), QString::fromUtf8(l.Ce));
}

}  // namespace

// The base is initialised before the members, so the message is built before the strings are moved
// from.
EInAfaraLimitelor::EInAfaraLimitelor(const TLimita& limita, QString lista, QString angajat, int64_t valoare,
                                     QString motiv)
    : platform::Exception(MesajRefuz(limita, lista, angajat, valoare, motiv)),
      Limita(limita),
      Lista(std::move(lista)),
      Angajat(std::move(angajat)),
      Valoare(valoare),
      Motiv(std::move(motiv)) {}

void VerificaLimita(const TLimita& limita, const AnsiString& lista, const AnsiString& angajat, int64_t valoare) {
  if (!limita.Contine(valoare))
    throw EInAfaraLimitelor(limita, platform::FromAnsi(lista), platform::FromAnsi(angajat), valoare);
}

void VerificaLimitaLunii(const TLimitaLunii& limita, const AnsiString& lista, const AnsiString& angajat,
                         int64_t valoare) {
  if (!limita.Limita.Contine(valoare))
    throw EInAfaraLimitelor(limita.Limita, platform::FromAnsi(lista), platform::FromAnsi(angajat), valoare,
                            limita.Motiv);
}

namespace {
thread_local bool g_doarVerificare = false;
}  // namespace

// The previous state is kept so that a nested object, when destroyed, leaves the outer pass still
// checking.
TDoarVerificare::TDoarVerificare() : anterior_(g_doarVerificare) { g_doarVerificare = true; }
TDoarVerificare::~TDoarVerificare() { g_doarVerificare = anterior_; }

void DupaVerificari() {
  if (g_doarVerificare) throw EDoarVerificat{};
}

int32_t AduceInLimite(const TLimita& limita, const AnsiString& lista, const AnsiString& angajat, int32_t valoare,
                      QStringList& corectii) {
  if (limita.Contine(valoare)) return valoare;
  // With a range of 0 to 31, 35 becomes 31 and -2 becomes 0.
  const auto nou = static_cast<int32_t>(valoare < limita.Minim ? limita.Minim : limita.Maxim);
  if (angajat.empty())
    corectii << QStringLiteral("%1: %2 (devine %3)").arg(platform::FromAnsi(lista), limita.Text(valoare), limita.Text(nou));
  else
    corectii << QStringLiteral("%1, %2: %3 (devine %4)")
                    .arg(platform::FromAnsi(lista), platform::FromAnsi(angajat), limita.Text(valoare), limita.Text(nou));
  return nou;
}

}  // namespace data
