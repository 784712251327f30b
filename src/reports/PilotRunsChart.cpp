#include "reports/PilotRunsChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLegend>
#include <QPainter>
#include <QTime>
#include <QValueAxis>

#include <cmath>

namespace reports {

QImage pilotRunsChart(const Rows& runs, QSizeF sizeMm) {
    if (runs.isEmpty() || sizeMm.isEmpty()) return {};

    // Laid out at about 96 dpi, where the chart's own fonts and margins look
    // right, and painted three times as dense for the printed page.
    constexpr double layoutDotsPerMm = 96 / 25.4;
    constexpr double scale = 3;
    const QSizeF layoutSize(sizeMm.width() * layoutDotsPerMm, sizeMm.height() * layoutDotsPerMm);

    auto* series = new QBarSeries;
    double highest = 0;
    const char* const columns[] = {"REACAO", "TPES", "T50", "T100", "TPISTA", "TFINAL"};
    for (const QVariantMap& run : runs) {
        const QVariant hour = run.value(QStringLiteral("HORA"));
        const QString title = hour.typeId() == QMetaType::QTime ? hour.toTime().toString(QStringLiteral("hh:mm:ss"))
                                                                 : hour.toString();
        auto* set = new QBarSet(title);
        for (const char* column : columns) {
            const double v = run.value(QString::fromLatin1(column)).toDouble();
            *set << v;
            highest = std::max(highest, v);
        }
        series->append(set);
    }
    series->setLabelsVisible(false);

    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    chart->addSeries(series);

    auto* categories = new QBarCategoryAxis;
    categories->append({QStringLiteral("REACAO"), QStringLiteral("60P"), QStringLiteral("50M"),
                        QStringLiteral("100M"), QStringLiteral("PISTA"), QStringLiteral("TOTAL(R+P)")});
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);

    // The scale steps by half a second. Where that many labels would not
    // fit, labelled steps are whole multiples of it and the half seconds
    // stay as minor grid lines.
    constexpr double step = 0.5;
    constexpr int mostLabels = 10;
    const int steps = std::max(1, int(std::ceil(highest / step)));
    const int perLabel = (steps + mostLabels - 1) / mostLabels;
    const int labels = (steps + perLabel - 1) / perLabel;
    auto* values = new QValueAxis;
    values->setRange(0, labels * perLabel * step);
    values->setTickCount(labels + 1);
    values->setMinorTickCount(perLabel - 1);
    values->setLabelFormat(QStringLiteral("%.1f"));
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);

    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);

    // The chart lays itself out only inside a view that has been shown; the
    // view never reaches the screen.
    QChartView view(chart);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setFrameShape(QFrame::NoFrame);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(layoutSize.toSize());
    view.show();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QImage image((layoutSize * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        view.scene()->render(&painter, QRectF(QPointF(), image.size()), QRectF(QPointF(), layoutSize));
    }
    view.hide();
    return image;
}

}  // namespace reports
