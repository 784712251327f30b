#include "reports/RegistrationForm.h"

#include "app/uDM.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "platform/Clock.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace reports {

namespace report = platform::report;

namespace {

/// The open event's logo from its stored blob, written to "logoseventos"
/// under its file name first; null when the event stores none.
QImage eventLogo(DM& dm, const QString& home) {
    const db::ResultSet rs = dm.connection().execute(
        QStringLiteral("select IMG_LOGO_EVENTO, ARQ_LOGO_EVENTO from evento where codigo=:codigo"),
        {{QStringLiteral("codigo"), dm.eventCode()}});
    if (rs.rowCount() == 0) return {};
    const QByteArray blob = rs.row(0).at(0).toByteArray();
    if (blob.isEmpty()) return {};
    // Only the name: a stored name with folders must not write elsewhere.
    const QString name = QFileInfo(rs.row(0).at(1).toString()).fileName();
    if (!name.isEmpty() && QDir().mkpath(home + QStringLiteral("logoseventos"))) {
        QFile file(home + QStringLiteral("logoseventos/") + name);
        if (file.open(QIODevice::WriteOnly)) file.write(blob);
    }
    return QImage::fromData(blob);
}

/// A start number as a file name: path separators and a leading dot would
/// put the file somewhere else.
QString fileNameFor(const QString& plate) {
    QString name = plate.trimmed();
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':') c = u'_';
    while (name.startsWith(u'.')) name.remove(0, 1);
    return (name.isEmpty() ? QStringLiteral("_") : name) + QStringLiteral(".pdf");
}

report::LaidOutDocument laidOut(const ListReport& r) {
    return report::layOut(r.definition, r.data, platform::Clock::now());
}

}  // namespace

ListReport registrationForm(DM& dm, const QString& home, int vehicleCode) {
    const QVariantMap vehicle = vehicleRow(dm.connection(), vehicleCode);
    // The data module's entry list follows the window's vehicle; it is read
    // again so the form shows what the window shows.
    if (dm.qryInscricao->isOpen()) dm.qryInscricao->refresh();
    return registrationFormReport(readHeader(dm, home), vehicle,
                                  vehicleEntries(dm.connection(), dm.eventCode(), vehicleCode),
                                  eventLogo(dm, home));
}

void printRegistrationForm(DM& dm, const QString& home, int vehicleCode) {
    report::output().print(laidOut(registrationForm(dm, home, vehicleCode)), 1);
}

QString registrationFormsFolder(DM& dm, const QString& home) {
    const QDate date = dm.qryEvento->isOpen() ? dm.qryEvento->date(QStringLiteral("DATA")) : QDate();
    return home + QStringLiteral("INSCRICOES/") + date.toString(QStringLiteral("yyyyMMdd"));
}

QStringList saveRegistrationForms(DM& dm, const QString& home, const QList<int>& vehicleCodes) {
    const QString folder = registrationFormsFolder(dm, home);
    if (!QDir().mkpath(folder))
        throw report::ReportError(
            QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(folder)).toStdString());
    QStringList written;
    for (int code : vehicleCodes) {
        const ListReport form = registrationForm(dm, home, code);
        const QString path =
            folder + u'/' + fileNameFor(form.data.values.value(QStringLiteral("v_PLACA")).toString());
        report::output().savePdf(laidOut(form), path);
        if (!written.contains(path)) written << path;
    }
    return written;
}

}  // namespace reports
