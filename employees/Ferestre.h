// What the employee windows register with the layers below them: the
// monthly lists' grid window with the data layer and the hours window with
// the calculation engine. The program calls InregistreazaFerestrele once at
// start-up, after its application object exists.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/CodePage.h"

namespace data {
class TBasicList;
}

namespace employees {

void InregistreazaFerestrele();

// The grid window's share of editing a monthly list: the list's title and
// picture on top, one row per entry, the row check, the add and remove
// commands; shown modally, then a pending row is checked and every row is
// given back to the list.
void EditeazaListaLunara(data::TBasicList& lista, const platform::AnsiString& titlu, int32_t indexImagine);

// Why the row check changed a typed value (the list's title, the cell's
// text, the value kept): the range of a list of days, else that a whole
// number is written.
QString MesajValoareCorectata(const data::TBasicList& lista, const QString& titlu, const QString& tastat, int pastrat,
                              const QString& nume = {});

// The hours window as the engine calls it: true when closed with OK.
bool EditeazaOrele(QString& oreBaza, QString& oreSecundara);

}  // namespace employees
