// The statement's two picture lists as the employee windows use them: the
// large one (positions, bonuses, deductions, monthly lists) and the small one.
// Drawn placeholders, one per index the windows use.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

namespace employees {

// 32 x 32 pictures: positions 0-9, 11 for an employee without a position;
// the monthly lists use 0 (time worked), 2 (hours), 3 (other income),
// 4 (bonuses), 5 (advance) and 7 (holiday days).
const QList<QPixmap>& ListaImagini();
// The same indexes at 16 x 16.
const QList<QPixmap>& ImaginiMaiMici();
// The picture at an index, an empty icon outside the list.
QIcon ImagineDinLista(const QList<QPixmap>& lista, int index);

}  // namespace employees
