#include "taxsheets/ComenziPrincipale.h"

#include "foundation/WinUtil.h"
#include "platform/MessageSink.h"
#include "platform/NamedMutex.h"
#include "platform/Paths.h"
#include "taxsheets/ObservatiiFisa.h"
#include "taxsheets/Utilitare.h"

namespace taxsheets {

namespace {

const QString kTitlu = QStringLiteral("Fise fiscale");

int Intreaba(const QString& text, const QString& titlu = kTitlu) {
  platform::Question q;
  q.Caption = titlu;
  q.Lines = QStringList{text};
  q.Buttons = QStringList{QStringLiteral("Yes"), QStringLiteral("No")};
  return platform::Ask(q);
}

}  // namespace

QString MesajZevDeschis() {
  return QStringLiteral(
      "Programul de salarii Quendel este deschis, asa ca nu poate pregati acum datele pentru centralizator: "
      "ruleaza o singura copie a lui, iar pregatirea citeste statele salvate, nu si ce s-a lucrat de la ultima "
      "salvare.\r\nInchideti programul de salarii (la iesire isi salveaza datele), apoi apasati din nou acest "
      "buton.");
}

std::unique_ptr<TListaSortataFise> SelecteazaFise(const TDocFise& doc, bool tip1, bool tip2, bool alfabetic) {
  auto lista = std::make_unique<TListaSortataFise>(doc.Fise());
  auto& e = lista->Elemente();
  e.erase(std::remove_if(e.begin(), e.end(),
                         [&](const TInfoFisa* f) {
                           const AnsiString tip = f->TIP.CaText();
                           return (!tip1 && tip == "1") || (!tip2 && tip == "2");
                         }),
          e.end());
  if (alfabetic)
    SorteazaDupaNume(*lista);
  else
    SorteazaDupaCNP(*lista);
  return lista;
}

QStringList FiseCuProbleme(const TDocFise& doc) {
  QStringList nume;
  for (const TInfoFisa* f : doc.Fise().Elemente())
    if (ObservatiiFisa(*f).find("**") != AnsiString::npos) nume << platform::FromAnsi(f->DENUMIRE.CaText());
  if (nume.size() > 10) {
    nume = nume.mid(0, 10);
    nume << QStringLiteral("<< numai primele 10 persoane sunt afisate in lista >>");
  }
  return nume;
}

void CopiazaPeDischeta() {
  TDocFise& doc = *DocumentFise();
  const QStringList probleme = FiseCuProbleme(doc);
  if (!probleme.isEmpty()) {
    QString text = QStringLiteral("Exista potentiale probleme la urmatoarele fise:\r\n\r\n");
    for (const QString& n : probleme) text += n + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n\r\nDoriti sa ignorati aceste probleme si sa continuati?");
    if (Intreaba(text) != 1) return;
  }
  if (Intreaba(QStringLiteral(
          "Atentie:\r\n\r\nAr fi mai bine sa transferati datele in programul de la finante si sa efectuati copierea pe "
          "discheta din respectivul program. In acest fel datele dumneavoastra vor fi validate de catre programul de "
          "la "
          "finante si veti avea garantia ca nu sunt probleme.\r\n\r\nSigur doriti sa ignorati recomandarea si sa "
          "copiati "
          "discheta direct din acest program?")) != 1)
    return;
  const QString cifre = platform::FromAnsi(foundation::DoarCifre(doc.Angajator.CodFiscal));
  if (cifre.isEmpty()) {
    platform::ShowMessage(QStringLiteral("Nu ati introdus codul fiscal al angajatorului!"), kTitlu);
    return;
  }
  // "%s210_%d_%s.txt" with the folder, the year and the digits.
  const QString nume = QStringLiteral("210_%1_%2.txt").arg(kAnFiscal).arg(cifre);
  const QString fisier = DirectorProgram() + nume;
  // The file is not deleted before the save: the save replaces it whole or
  // says why it could not, and a save that fails or is killed must not leave
  // the program's folder without it.
  if (!SalveazaDocumentul()) {
    platform::ShowMessage(QStringLiteral("Documentul nu a fost salvat, asa ca nu a fost copiat nimic pe discheta."),
                          kTitlu);
    return;
  }
  if (!platform::FileExists(fisier))
    throw platform::Exception(QStringLiteral("Eroare la stabilirea numelui fisierului"));
  CopiazaFisierPeDischeta(fisier, QStringLiteral("A:\\") + nume);
}

bool ProgramulDeSalariiRuleaza() {
  // zev holds its one-instance mutex for as long as it runs; taken here it is
  // let go at once, so that the export mode started next finds it free.
  platform::NamedMutex m(QStringLiteral("Quendel_mutex"));
  return m.Wait(0) == platform::NamedMutex::WaitResult::TimedOut;
}

std::unique_ptr<foundation::TProcesPornit> PornesteExportulZev() {
  // The export reads the institutions' saved files: with the payroll program
  // open it would miss what was typed there since its last save, and the
  // program's one-instance rule refuses it anyway.
  if (ProgramulDeSalariiRuleaza()) {
    platform::ShowMessage(MesajZevDeschis(), kTitlu);
    return nullptr;
  }
  if (Intreaba(
          QStringLiteral("Aceasta comanda incarca si re-calculeaza toate statele de salarii pe anul curent si anul "
                         "anterior.\r\nSigur doriti sa invocati aceasta comanda?")) != 1)
    return nullptr;
  return foundation::PornesteProgram("C:\\Quendel\\zev.exe", "pregateste_centralizator");
}

}  // namespace taxsheets
