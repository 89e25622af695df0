// The program's own help windows: a help topic (by its number in the help
// file) shows a small window naming it; the main menu closes every one of
// them at the end of a guided tour and when it closes.
#pragma once

#include <QWidget>

namespace shell {

class TFereastraAjutor : public QWidget {
  Q_OBJECT
 public:
  TFereastraAjutor(const QString& Fisier, int Subiect, bool CardInstruire);
  int Subiect() const { return subiect_; }

 private:
  int subiect_;
};

// Makes help requests of a window session show a TFereastraAjutor.
void InstaleazaAjutorul();
// Closes every help window of the program; the number closed.
int InchideFerestreleDeAjutor();
int FerestreDeAjutorDeschise();

}  // namespace shell
