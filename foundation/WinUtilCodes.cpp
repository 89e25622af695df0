// Personal-code and account-number checks and the digit scrambling of the
// general routines unit.
#include <array>
#include <mutex>
#include <random>

#include "foundation/WinUtil.h"
#include "platform/Exceptions.h"

namespace foundation {

namespace {

// Scrambling: a byte is four base-4 digits, least significant first; each
// digit is written as one of kAlternative letters or digits whose code,
// counted from '0', leaves the digit as remainder by 4.
constexpr int kBaza = 4;
constexpr int kOrigine = '0';
// The scarcest remainder, 3, has exactly 14 letters and digits, so every row of the table can be
// filled to this length.
constexpr int kAlternative = 14;

struct Alfabet {
  std::array<std::array<char, kAlternative>, kBaza> caractere{};
  Alfabet() {
    std::array<int, kBaza> numar{};
    for (int c = kOrigine; c < 127; ++c) {
      const bool alfanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      const int cifra = (c - kOrigine) % kBaza;
      // 'A' is 65 - 48 = 17, remainder 1, so it goes to row 1. Characters beyond the fourteenth of
      // a row are left out.
      if (alfanumeric && numar[cifra] < kAlternative) caractere[cifra][numar[cifra]++] = char(c);
    }
  }
};

const Alfabet& AlfabetulCifrelor() {
  static const Alfabet a;
  return a;
}

// One generator for the whole program, seeded once, so that two quick calls
// do not repeat each other.
std::mutex gGeneratorLock;
// The generator changes with each draw, so callers must hold gGeneratorLock while they use it.
std::mt19937& Generator() {
  static std::mt19937 g([] {
    std::random_device rd;
    std::seed_seq seed{rd(), rd(), rd(), rd(), unsigned(std::chrono::steady_clock::now().time_since_epoch().count())};
    return std::mt19937(seed);
  }());
  return g;
}

// The remainder of a negative number is negative in C++, so the base is added: '/' gives -1, then
// 3.
int CifraCaracterului(unsigned char c) { return ((int(c) - kOrigine) % kBaza + kBaza) % kBaza; }

}  // namespace

bool CNPValid(const AnsiString& Cod) {
  if (Cod.size() != 13) return false;
  for (char c : Cod)
    if (c < '0' || c > '9') return false;
  auto cifra = [&](int i) { return Cod[size_t(i)] - '0'; };
  const int prima = cifra(0);
  if (prima != 1 && prima != 2 && prima != 5 && prima != 6) return false;
  const int yy = cifra(1) * 10 + cifra(2);
  const int an = yy < 5 ? 2000 + yy : 1900 + yy;
  const int luna = cifra(3) * 10 + cifra(4);
  const int zi = cifra(5) * 10 + cifra(6);
  if (luna == 0 || !platform::IsValidDate(an, luna, zi)) return false;
  static constexpr int kCheie[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
  int suma = 0;
  // The first twelve digits are weighted and summed; the remainder by 11 must equal the
  // thirteenth. A remainder of 10 does not fit in one digit and counts as 1.
  for (int i = 0; i < 12; ++i) suma += cifra(i) * kCheie[i];
  int rest = suma % 11;
  if (rest == 10) rest = 1;
  return rest == cifra(12);
}

AnsiString LitereInCifre(const AnsiString& Text) {
  AnsiString r;
  for (char c : Text) {
    if (c >= 'A' && c <= 'Z')
      r += std::to_string(c - 'A' + 10);
    else
      r += c;
  }
  return r;
}

int RestModulo97(const AnsiString& Text) {
  AnsiString t = Majuscule(Text);
  const size_t iban = t.find("IBAN");
  if (iban != AnsiString::npos) t.erase(iban, 4);
  const size_t primele = std::min<size_t>(4, t.size());
  // The first four characters, country and check digits, go to the end, and then letters become
  // two-digit numbers from A = 10 to Z = 35.
  t = LitereInCifre(t.substr(primele) + t.substr(0, primele));

  bool numar = true;
  AnsiString bucata;
  int rest = 0;
  // The number is far too long for an integer, so it is divided in pieces of at most nine digits,
  // each starting with the remainder of the one before. After a remainder of 35, seven new digits
  // follow.
  size_t lungime = std::min<size_t>(9, t.size());
  for (size_t pozitie = 0; pozitie < t.size();) {
    bucata += t.substr(pozitie, lungime);
    pozitie += lungime;
    long long valoare = 0;
    for (char c : bucata) {
      if (c < '0' || c > '9') {
        // A character that is not a digit makes the final result -1, which no real remainder can
        // equal.
        numar = false;
        valoare = 0;
        break;
      }
      valoare = valoare * 10 + (c - '0');
    }
    rest = int(valoare % 97);
    bucata = std::to_string(rest);
    lungime = 9 - bucata.size();
  }
  return numar ? rest : -1;
}

// Spaces are removed first, because the rearrangement counts characters.
bool IBANValid(const AnsiString& Cont) {
  AnsiString fara;
  for (char c : Cont)
    if (c != ' ') fara += c;
  return RestModulo97(fara) == 1;
}

AnsiString CodificaCifre(const AnsiString& Text) {
  const AnsiString intrare = DinAnsi(Text);
  const Alfabet& alfabet = AlfabetulCifrelor();
  AnsiString r;
  r.reserve(intrare.size() * 4);
  std::lock_guard<std::mutex> g(gGeneratorLock);
  std::uniform_int_distribution<int> alege(0, kAlternative - 1);
  for (char c : intrare) {
    int valoare = static_cast<unsigned char>(c);
    for (int i = 0; i < 4; ++i) {
      // Each digit draws its character at random, so the same text gives different results. Byte
      // 65 has the digits 1, 0, 0, 1, and "1001" is one of its possible forms.
      r += alfabet.caractere[size_t(valoare % kBaza)][size_t(alege(Generator()))];
      valoare /= kBaza;
    }
  }
  return DinAnsi(r);
}

AnsiString DecodificaCifre(const AnsiString& Text) {
  const AnsiString intrare = DinAnsi(Text);
  if (intrare.size() % 4 != 0) throw platform::Exception("Fatal error 0x1A05007A");
  AnsiString r;
  r.reserve(intrare.size() / 4);
  for (size_t i = 0; i < intrare.size(); i += 4) {
    int valoare = 0;
    // Goes from the last character to the first, since the most significant digit was written
    // last: "1001" builds 1, 4, 16, 65.
    for (int j = 3; j >= 0; --j)
      valoare = valoare * kBaza + CifraCaracterului(static_cast<unsigned char>(intrare[i + size_t(j)]));
    r += char(valoare & 0xFF);
  }
  return DinAnsi(r);
}

}  // namespace foundation
