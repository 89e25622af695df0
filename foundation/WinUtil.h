// The maker's general routines shared by both programs: texts, dates, files,
// processes, the colour shifts of the owner-drawn controls, the personal-code
// and account checks and the digit scrambling. Texts are code page 1250
// bytes. Window placement lives in WindowPlacement.h (it needs widgets).
#pragma once

#include <QColor>
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/SystemFacts.h"

namespace foundation {

using platform::AnsiString;

// A list of texts made by a routine and owned by its caller.
using ListaTexte = std::vector<AnsiString>;

// A set of the 256 byte values.
using MultimeCaractere = std::bitset<256>;
MultimeCaractere MultimeDin(const AnsiString& caractere);
bool CaracterInMultime(char ch, const MultimeCaractere& multime);

// ---- Texts
ListaTexte DesparteInCuvinte(const AnsiString& Separatori, const AnsiString& Text, int MaxParti);
AnsiString CompleteazaLaStinga(const AnsiString& Text, int Lungime, char Caracter);
AnsiString DoarCifre(const AnsiString& Text);
AnsiString FaraDiacritice(const AnsiString& Text);
AnsiString DecodificaDiacritice(const AnsiString& Text);
AnsiString IntreGhilimele(const AnsiString& Text);
AnsiString IntreCaractere(char Caracter, const AnsiString& Text);
int MinInt(int A, int B);
// A conversion point between the program's text types; changes nothing.
AnsiString DinAnsi(const AnsiString& Text);

// The class library's routines the unit wraps for its own use.
int PozitiaIn(const AnsiString& Subsir, const AnsiString& Text);  // 1-based, 0 when absent
AnsiString IntregInText(long long Valoare);
AnsiString Majuscule(const AnsiString& Text);  // letters a to z only, as the class library does
int TextInIntreg(const AnsiString& Text, int Implicit);
AnsiString InlocuiesteTot(const AnsiString& Text, const AnsiString& Vechi, const AnsiString& Nou);

// ---- Dates
AnsiString DataCuPuncte(platform::TDateTime Data);  // "05.03.2004"
AnsiString DataInLitere(platform::TDateTime Data);  // "5 martie 2004"

// ---- Files and folders (Windows paths, mapped below the root)
AnsiString DirectorTemporar();
AnsiString NumeFisierTemporarUnic(const AnsiString& Prefix, const AnsiString& Extensie);
AnsiString DirectorDateAplicatii();
AnsiString CorecteazaCale(const AnsiString& Cale);
bool CreeazaDirectoarele(const AnsiString& Director);
ListaTexte GasesteFisiere(const AnsiString& Director, const ListaTexte& Extensii);
int StareDischeta();

class Fisiere {
 public:
  static ListaTexte CautaFisiere(const AnsiString& Director, const ListaTexte& Extensii);
};

// Drive A: is the folder "a" below the root. A plain file named "a" there
// stands for a disk that is in the drive but cannot be read.
class Dispozitive {
 public:
  enum { NePregatita = 0, Defecta = 1, Pregatita = 2 };
  static int StareUnitateA();
};

// ---- Processes

// A started program. Closing it (or dropping it) neither waits for nor ends
// the program; the child is still reaped so that no zombie is left.
class TProcesPornit {
 public:
  explicit TProcesPornit(long long pid) : pid_(pid) {}
  ~TProcesPornit();
  TProcesPornit(const TProcesPornit&) = delete;
  TProcesPornit& operator=(const TProcesPornit&) = delete;

  long long Pid() const { return pid_; }
  // Waits at most TimpMs milliseconds (negative: without limit); true when
  // the program has ended.
  bool Asteapta(int TimpMs);
  int CodIesire() const { return exitCode_; }  // valid once ended
  void Inchide();

 private:
  long long pid_;
  bool ended_ = false;
  bool closed_ = false;
  int exitCode_ = 0;
};

// Starts Program with the arguments (split as a command line would be) in
// Program's folder and returns at once; raises EOSError when it cannot start.
std::unique_ptr<TProcesPornit> PornesteProgram(const AnsiString& Program, const AnsiString& Argumente);

// ---- Colours
QColor AjusteazaCuloarea(int DeltaRosu, int DeltaVerde, int DeltaAlbastru, const QColor& Culoare);
QColor NuantaAlbastraPuternica(const QColor& Culoare);
QColor NuantaVerdePuternica(const QColor& Culoare);
QColor NuantaRosiePuternica(const QColor& Culoare);
QColor NuantaAlbastraUsoara(const QColor& Culoare);
QColor NuantaVerdeUsoara(const QColor& Culoare);
QColor NuantaRosieUsoara(const QColor& Culoare);
QColor MaiDeschisPuternic(const QColor& Culoare);
QColor MaiDeschisUsor(const QColor& Culoare);

// ---- Personal code, account number, scrambling
bool CNPValid(const AnsiString& Cod);
bool IBANValid(const AnsiString& Cont);
AnsiString LitereInCifre(const AnsiString& Text);
int RestModulo97(const AnsiString& Text);
AnsiString CodificaCifre(const AnsiString& Text);
AnsiString DecodificaCifre(const AnsiString& Text);  // raises "Fatal error 0x1A05007A"

}  // namespace foundation
