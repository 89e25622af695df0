// The employments of an employee (simple or completed didactic, non-didactic)
// and the dependant record of the older employee layout.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "data/ValueStream.h"
#include "data/records/DataUnit_IncadrareDidacticaCompletata_imp.h"
#include "data/records/DataUnit_IncadrareDidacticaSimpla_imp.h"
#include "data/records/DataUnit_IncadrareNondidactica_imp.h"
#include "data/records/DataUnit_PersoanaInIntretinere_imp.h"

namespace data {

// The positions of an employment's entries in the statement's bonus list.
// The usual few are kept inside the employment: every rebuild refreshes them
// for every employee, and so allocates nothing for them; more entries than
// that are kept in a list of their own.
class TIndexSporuri {
 public:
  using value_type = int32_t;
  using iterator = int32_t*;
  using const_iterator = const int32_t*;
  static constexpr size_t kInPloc = 8;

  TIndexSporuri() = default;
  TIndexSporuri(std::initializer_list<int32_t> v) { *this = v; }
  TIndexSporuri& operator=(std::initializer_list<int32_t> v);

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // n positions, each v; the list past kInPloc keeps its room for the next.
  void assign(size_t n, int32_t v);
  void clear() { size_ = 0; }

  int32_t* data() { return size_ <= kInPloc ? inPloc_.data() : lista_.data(); }
  const int32_t* data() const { return size_ <= kInPloc ? inPloc_.data() : lista_.data(); }
  int32_t& operator[](size_t i) { return data()[i]; }
  int32_t operator[](size_t i) const { return data()[i]; }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }

  friend bool operator==(const TIndexSporuri& a, const TIndexSporuri& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const TIndexSporuri& a, const std::vector<int32_t>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::array<int32_t, kInPloc> inPloc_{};
  std::vector<int32_t> lista_;
  size_t size_ = 0;
};

// Bonus entries: two digits (the chosen variant) followed by the bonus name.
class TSporuriIncadrare {
 public:
  int32_t NumarSporuri() const { return static_cast<int32_t>(Sporuri.size()); }
  AnsiString GetNumeSpor(int32_t i) const;
  void SetNumeSpor(int32_t i, const AnsiString& nume);
  void SetNumarSporuri(int32_t n);
  void RedenumesteSpor(const AnsiString& vechi, const AnsiString& nou);
  // The position of each entry's bonus in the statement's bonus list, or -1.
  void ActualizeazaIndexSporuri(int32_t idStatDePlata);
  // Inline: asked for every bonus of every employee; the positions are found
  // where they are kept once, then walked.
  int32_t PozitiaSporului(int32_t k) const {
    const int32_t* const inceput = IndexSporuri.begin();
    const int32_t* const sfarsit = IndexSporuri.end();
    for (const int32_t* p = inceput; p != sfarsit; ++p)
      if (*p == k) return static_cast<int32_t>(p - inceput);
    return -1;
  }

  std::vector<AnsiString> Sporuri;
  TIndexSporuri IndexSporuri;

 protected:
  void CitesteSporuri(TReader& reader);
  void ScrieSporuri(TWriter& writer) const;
  AnsiString& Intrare(int32_t i);
  const AnsiString& Intrare(int32_t i) const;
};

class TIncadrareDidacticaSimpla : public TSporuriIncadrare {
 public:
  explicit TIncadrareDidacticaSimpla(int32_t idStatDePlata);
  static std::unique_ptr<TIncadrareDidacticaSimpla> Create(int32_t id) {
    return std::make_unique<TIncadrareDidacticaSimpla>(id);
  }
  // `refolosit`, when given, is one no longer used (of an earlier load):
  // read into, it keeps the room of its texts; the employment read is the
  // same either way. So for the other employments.
  static std::unique_ptr<TIncadrareDidacticaSimpla> CreateFromReader(
      TReader& reader, int32_t id, std::unique_ptr<TIncadrareDidacticaSimpla> refolosit = nullptr);
  void SaveToWriter(TWriter& writer) const;

  // Ten times the first character's code plus the second's, minus 528; an
  // entry shorter than two characters raises the conversion error.
  int32_t GetVariantaSpor(int32_t i) const;
  void SetVariantaSpor(int32_t i, int32_t v);

  int32_t GetNormaNivel(int32_t nivel) const;
  void SetNormaNivel(int32_t nivel, int32_t norma);
  void SetNormaUnica(int32_t norma);
  int32_t NormaTotala() const;

  const AnsiString& NumeFunctie() const { return record_->GetNumeFunctie1(); }
  ITIncadrareDidacticaSimplaV2_Ver1* Inregistrare() const { return record_.get(); }
  int32_t id_stat_de_plata() const { return record_->Getid_stat_de_plata1(); }
  std::array<uint16_t, 9> NormeNivele{};
  // Back to what the constructor makes, for a read into it: the bonus
  // entries are left for the read, which reads over them keeping their room.
  void PregatesteRecitirea(int32_t id);

 private:
  // The values the constructor gives after the record's own.
  void ValoriInitiale();
  TInregistrareInclusa<TIncadrareDidacticaSimplaV2> record_;
};

class TIncadrareDidacticaCompletata {
 public:
  explicit TIncadrareDidacticaCompletata(int32_t idStatDePlata);
  static std::unique_ptr<TIncadrareDidacticaCompletata> CreateFromReader(
      TReader& reader, int32_t id, std::unique_ptr<TIncadrareDidacticaCompletata> refolosit = nullptr);
  void SaveToWriter(TWriter& writer) const;
  ITIncadrareDidacticaCompletataV2_Ver1* Inregistrare() const { return record_.get(); }
  int32_t id_stat_de_plata() const { return record_->Getid_stat_de_plata1(); }

  std::unique_ptr<TIncadrareDidacticaSimpla> Baza;
  std::unique_ptr<TIncadrareDidacticaSimpla> Completarea;

 private:
  // For the reader, which reads both parts: none is made only to be replaced.
  struct TPentruCitire {};
  TIncadrareDidacticaCompletata(int32_t idStatDePlata, TPentruCitire);
  TInregistrareInclusa<TIncadrareDidacticaCompletataV2> record_;
};

class TIncadrareNondidactica : public TSporuriIncadrare {
 public:
  explicit TIncadrareNondidactica(int32_t idStatDePlata);
  static std::unique_ptr<TIncadrareNondidactica> Create(int32_t id) {
    return std::make_unique<TIncadrareNondidactica>(id);
  }
  static std::unique_ptr<TIncadrareNondidactica> CreateFromReader(
      TReader& reader, int32_t id, std::unique_ptr<TIncadrareNondidactica> refolosit = nullptr);
  void SaveToWriter(TWriter& writer) const;

  // Raises the conversion error when the two leading characters are no number.
  int32_t GetVariantaSpor(int32_t i) const;
  void SetVariantaSpor(int32_t i, int32_t v);

  const AnsiString& NumeFunctie() const { return record_->GetNumeFunctie1(); }
  ITIncadrareNondidacticaV2_Ver1* Inregistrare() const { return record_.get(); }
  int32_t id_stat_de_plata() const { return record_->Getid_stat_de_plata1(); }
  // Back to what the constructor makes, for a read into it: the bonus
  // entries are left for the read, which reads over them keeping their room.
  void PregatesteRecitirea(int32_t id);

 private:
  // The values the constructor gives after the record's own.
  void ValoriInitiale();
  TInregistrareInclusa<TIncadrareNondidacticaV2> record_;
};

class TPersoanaInIntretinere {
 public:
  TPersoanaInIntretinere();
  static std::unique_ptr<TPersoanaInIntretinere> Create() { return std::make_unique<TPersoanaInIntretinere>(); }
  static std::unique_ptr<TPersoanaInIntretinere> CreateFromReader(TReader& reader);
  // The code is written as exactly 13 characters: a shorter one padded with
  // '*', a longer one cut.
  void SaveToWriter(TWriter& writer) const;
  ITPersoanaInIntretinereV2_Ver1* Inregistrare() const { return record_.get(); }

 private:
  TInregistrareInclusa<TPersoanaInIntretinereV2> record_;
};

}  // namespace data
