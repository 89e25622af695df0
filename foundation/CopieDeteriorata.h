// The copy kept of a damaged file before anything writes over it: beside
// the file, under a name no other entry holds ("X.corupt", then
// "X.corupt.1", "X.corupt.2", ...), so that an earlier copy is never
// replaced. A file whose bytes a kept copy already holds is not copied
// again: a file damaged once and left in place is kept once, however many
// starts read it. A copy that cannot be written never raises: the caller
// says why and goes on with its save or its start.
#pragma once

#include <QString>

namespace foundation {

struct TCopieDeteriorata {
  // The copy that holds the file's bytes (written now or kept before);
  // empty when there is none.
  QString Cale;
  // Written by this call; false when an earlier copy already held the bytes.
  bool Scrisa = false;
  // Why no copy holds the bytes, in Romanian, naming the paths; empty when
  // Cale is set.
  QString Eroare;

  bool Pastrata() const { return !Cale.isEmpty(); }
  // One sentence for the user: where the file is kept, or why it is not.
  QString Propozitie() const;
};

// Keeps the bytes of `fisier` (a Windows path) beside it. Nothing raises.
TCopieDeteriorata PastreazaCopiaDeteriorata(const QString& fisier);

// The name the copy of `fisier` would take now: the kept copy that already
// holds its bytes, else the next free name. Writes nothing.
QString NumeleCopieiDeteriorate(const QString& fisier);

}  // namespace foundation
