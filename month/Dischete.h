// The diskette copy for consolidation: every monthly export below the
// install folder mirrored onto drive A:, then, for an institution that works
// with a budget centre, the statement dump copied to its own diskette.
#pragma once

#include <QStringList>

#include "platform/CodePage.h"

class QWidget;

namespace month {

// The target folder on the diskette of an export file: its folder with the
// install folder at the front replaced by "A:".
QString FolderPeDischeta(const QString& FisierExport);

// Copies Sursa over Tinta (both Windows paths) and reads the copy back:
// true only when the target holds exactly the source's bytes.
bool CopiazaSiVerifica(const QString& Sursa, const QString& Tinta);

// The whole command; FereastraLunii is hidden during the budget-centre step.
void CopiazaPentruCentralizare(QWidget* FereastraLunii);

}  // namespace month
