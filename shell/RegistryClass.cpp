/*
 * Moves the Q_PROPERTY values of a settings object to and from a registry key of the current user,
 * one registry value per property, named like it. TKytRTTIShell lists the properties and sorts
 * them into numbers, texts and ignored ones; Incarca and Salveaza walk that list. A class with a
 * derived key gets it at its first Incarca, so loading has to come before saving, as Create and
 * the Elibereaza deleter arrange.
 */
#include "shell/RegistryClass.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <algorithm>

#include "platform/Paths.h"
#include "platform/Registry.h"

namespace shell {

namespace {

// Enumerations and flags are tested first because their metatype is their own, not Int, and the
// switch would leave them ignored.
TTipProprietate TipDin(const QMetaProperty& p) {
  if (p.isEnumType() || p.isFlagType()) return TTipProprietate::Intreg;
  switch (p.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return TTipProprietate::Intreg;
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::Char:
    case QMetaType::QByteArray:
      return TTipProprietate::Text;
    default:
      return TTipProprietate::Ignorata;
  }
}

// Replaces the real program path when not empty. It has to be set before an object's first
// Incarca, since a key once derived is kept.
QString g_caleProgram;

}  // namespace

TKytRTTIShell::TKytRTTIShell(QObject* Obiect) : obiect_(Obiect) {
  // Properties from the object's class up to the settings base; QObject's
  // own (objectName) are not settings.
  const QMetaObject* mo = Obiect->metaObject();
  // Property indexes run from the base class to the most derived one, so starting at this offset
  // passes over QObject's own. Obiect must therefore descend from TKytRegistryClass.
  const int first = TKytRegistryClass::staticMetaObject.propertyOffset();
  std::vector<std::pair<QString, TTipProprietate>> props;
  for (int i = first; i < mo->propertyCount(); ++i) {
    const QMetaProperty p = mo->property(i);
    const QString name = QString::fromLatin1(p.name());
    // A property declared again in a derived class has a second index under the same name; it is
    // listed once, so it is read and written once.
    const bool listed = std::any_of(props.begin(), props.end(), [&](const auto& e) { return e.first == name; });
    if (!listed) props.emplace_back(name, TipDin(p));
  }
  std::stable_sort(props.begin(), props.end(),
                   [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
  for (auto& [n, t] : props) {
    nume_.push_back(n);
    tip_.push_back(t);
  }
}

QVariant TKytRTTIShell::CitesteValoare(int Index) const {
  const QVariant v = obiect_->property(Nume(Index).toLatin1().constData());
  if (Tip(Index) == TTipProprietate::Intreg) return QVariant(v.toLongLong());
  return v;
}

void TKytRTTIShell::ScrieValoare(int Index, const QVariant& Valoare) {
  const QByteArray name = Nume(Index).toLatin1();
  const QMetaObject* mo = obiect_->metaObject();
  const QMetaProperty p = mo->property(mo->indexOfProperty(name.constData()));
  QVariant v = Valoare;
  // An enumeration is written from a plain int, as the registry holds only its number.
  if (p.isEnumType() || p.isFlagType()) {
    p.write(obiect_, v.toInt());
    return;
  }
  // The registry gives an int or a string; it is turned into the property's own type first, for
  // example 1 into true for a bool.
  if (v.canConvert(p.metaType())) v.convert(p.metaType());
  p.write(obiect_, v);
}

TKytRegistryClass::TKytRegistryClass(const QString& Cheie) : cheie_(Cheie) {}
TKytRegistryClass::~TKytRegistryClass() = default;

void TKytRegistryClass::Incarca() {
  // The key cannot be derived in the constructor: there metaObject() still answers for the base
  // class. An object that already has a key keeps it.
  if (auto* q = qobject_cast<TQuickKytRegistryClass*>(this); q && cheie_.isEmpty()) q->StabilesteCheia();
  platform::TRegistry reg(platform::RootKey::HKEY_CURRENT_USER);
  if (!reg.OpenKey(cheie_, true)) return;
  TKytRTTIShell rtti(this);
  for (int i = 0; i < rtti.Numar(); ++i) {
    const QString n = rtti.Nume(i);
    // A property with no stored value keeps what the constructor gave it, so a first run starts
    // with the class's defaults.
    if (rtti.Tip(i) == TTipProprietate::Ignorata || !reg.ValueExists(n)) continue;
    if (rtti.Tip(i) == TTipProprietate::Intreg)
      rtti.ScrieValoare(i, QVariant(reg.ReadInteger(n)));
    else
      rtti.ScrieValoare(i, QVariant(reg.ReadString(n)));
  }
}

void TKytRegistryClass::Salveaza() {
  platform::TRegistry reg(platform::RootKey::HKEY_CURRENT_USER);
  reg.OpenKey(cheie_, true);  // a key that cannot be opened fails at the first write
  TKytRTTIShell rtti(this);
  for (int i = 0; i < rtti.Numar(); ++i) {
    const QString n = rtti.Nume(i);
    // The cast to quint32 keeps the low 32 bits: 4294967297 is stored as 1, and 4294967295 as -1.
    if (rtti.Tip(i) == TTipProprietate::Intreg)
      reg.WriteInteger(n, static_cast<int>(static_cast<quint32>(rtti.CitesteValoare(i).toLongLong())));
    else if (rtti.Tip(i) == TTipProprietate::Text)
      reg.WriteString(n, rtti.CitesteValoare(i).toString());
  }
}

// The object is saved while its properties still exist; owned deletes it when the function is
// left.
void TKytRegistryClass::Elibereaza::operator()(TKytRegistryClass* o) const {
  std::unique_ptr<TKytRegistryClass> owned(o);
  o->Salveaza();
}

TQuickKytRegistryClass::TQuickKytRegistryClass() : TKytRegistryClass(QString()) {}

// className() includes the namespace, so "shell::TUltimaAfisareConfigurareCifre" is cut after the
// last "::" to keep the bare class name.
void TQuickKytRegistryClass::StabilesteCheia() {
  QString cls = QString::fromLatin1(metaObject()->className());
  const int sep = cls.lastIndexOf(QLatin1String("::"));
  if (sep >= 0) cls = cls.mid(sep + 2);
  SetCheie(CheieGenerica(CaleProgram(), cls));
}

// Separators, the colon and the dot in the path become '_' as well, so the path forms a single key
// level: "C:\Zev\a.exe" gives "C__Zev_a_exe".
QString CheieGenerica(const QString& CaleProgram, const QString& NumeClasa) {
  QString cale = CaleProgram;
  for (QChar& c : cale) {
    const char16_t u = c.unicode();
    const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    if (!ok) c = QLatin1Char('_');
  }
  return QStringLiteral("Software\\Morvane SOFT\\Generic\\") + cale + QLatin1Char('\\') + NumeClasa;
}

QString CaleProgram() {
  if (!g_caleProgram.isEmpty()) return g_caleProgram;
  return platform::WindowsPath(QCoreApplication::applicationFilePath());
}

void SetCaleProgram(const QString& Cale) { g_caleProgram = Cale; }

}  // namespace shell

#include "moc_RegistryClass.cpp"
