// The rules of the seniority-band frames without their widgets: 30 row slots
// of a lower bound (a label), an upper bound (typed) and, in the frame with a
// value column, a value text; how a typed upper bound ripples down the rows,
// how rows are added, deleted and loaded from the presets, and the colours
// the bounds show.
#pragma once

#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace employees {

enum class TCuloareLimita { Negru, Albastru, Rosu };

class TReguliTranse {
 public:
  static constexpr int kRanduri = 30;
  enum class TEdit { Niciunul, PinaLa, Valoare };

  TReguliTranse();

  int NumarTranse() const { return numar_; }
  // Shows rows 1 to n. A count outside 0..30 (a damaged method read from a
  // file) raises the list-index error and changes nothing.
  void SetNumarTranse(int n);
  bool PropagaLimitele = true;

  // The texts of a row (1..30) as its controls show them.
  const QString& TextDeLa(int rand) const { return rand_(rand).DeLa; }
  const QString& TextPinaLa(int rand) const { return rand_(rand).PinaLa; }
  const QString& TextValoare(int rand) const { return rand_(rand).Valoare; }
  TCuloareLimita CuloarePinaLa(int rand) const { return rand_(rand).Culoare; }
  // The row's number label, lower bound and value show blue.
  bool Evidentiat(int rand) const { return rand_(rand).Evidentiat; }

  // The bounds as whole numbers: a text that is not one raises the class
  // library's conversion error.
  int GetDeLa(int rand) const;
  int GetPinaLa(int rand) const;
  void SetDeLa(int rand, int luni);
  void SetPinaLa(int rand, int luni);
  void SetValoare(int rand, const QString& text);

  // The upper-bound edit of a row now holds this text (typed or written).
  void SchimbaPinaLa(int rand, const QString& text);

  // Focus of the row's edits.
  void Intra(int rand, TEdit edit);
  void Iese(int rand, TEdit edit);
  int RandActiv() const { return activ_ == TEdit::PinaLa ? randActiv_ : 0; }
  TEdit EditActiv() const { return activ_; }
  int RandCuFocus() const { return randActiv_; }

  // "Prelungeste Tabelul": one band more (none at 30); the new row is the
  // one whose upper bound takes the focus, 0 when nothing happened.
  int Prelungeste();
  // "Sterge Linia Curenta": deletes the row whose upper bound has the focus;
  // false when there is none or a single band is in use.
  bool StergeLinia();
  bool PotSterge() const { return RandActiv() >= 1 && numar_ > 1; }
  bool PotPrelungi() const { return numar_ < kRanduri; }

  // Replaces every band (lower, upper), with propagation off; the values of
  // the bands in use are emptied to valoareGoala.
  void Incarca(const std::vector<std::pair<int, int>>& transe, const QString& valoareGoala);
  static std::vector<std::pair<int, int>> TranseIncadrare();
  static std::vector<std::pair<int, int>> TranseNormaRedusa();

 private:
  struct Rand {
    QString DeLa = QStringLiteral("0");
    QString PinaLa = QStringLiteral("0");
    QString Valoare;
    TCuloareLimita Culoare = TCuloareLimita::Negru;
    bool Evidentiat = false;
  };
  const Rand& rand_(int r) const;
  Rand& rand_(int r);
  bool SubLimita(int r) const;
  void Propaga(int r);

  std::array<Rand, kRanduri> randuri_;
  int numar_ = 1;
  int randActiv_ = 0;
  TEdit activ_ = TEdit::Niciunul;
};

}  // namespace employees
