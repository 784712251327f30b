#pragma once

#include "reports/ResultReportLayouts.h"

#include <QStringList>

class DM;

/// The entry form ("FICHA DE INSCRIÇÃO") of the vehicle window's "Imprimir".
namespace reports {

/// The form of vehicle `vehicleCode` with its entries in the open event.
/// The event's stored logo is written to "logoseventos" in the station
/// folder `home` on the way, as every window that shows it expects it there.
ListReport registrationForm(DM& dm, const QString& home, int vehicleCode);

/// The form straight to the default printer, the job titled
/// "VUD - TERMO: <number> - <pilot>". Throws platform::report::ReportError.
void printRegistrationForm(DM& dm, const QString& home, int vehicleCode);

/// One PDF per vehicle, named after its start number, in
/// "INSCRICOES/<event date as yyyymmdd>" of the station folder; nothing is
/// printed. Returns the files written. Throws platform::report::ReportError
/// before writing anything when the folder cannot be made.
QStringList saveRegistrationForms(DM& dm, const QString& home, const QList<int>& vehicleCodes);

/// The folder saveRegistrationForms() writes into.
QString registrationFormsFolder(DM& dm, const QString& home);

}  // namespace reports
