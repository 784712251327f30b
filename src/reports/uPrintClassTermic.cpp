/*
 * The constructor builds the thermal list once from a ranked page and its frame; preview and print
 * each lay the stored report out anew at the current time, and print makes one copy.
 */
#include "reports/uPrintClassTermic.h"

#include "platform/Clock.h"
#include "platform/report/ReportOutput.h"

namespace report = platform::report;

TfrmPrintClassTermic::TfrmPrintClassTermic(const reports::CategoryClassification& page,
                                           const reports::SheetFrame& frame)
    : m_report(reports::thermalList(page, frame)) {}

void TfrmPrintClassTermic::preview(QWidget* parent) {
    report::output().preview(report::layOut(m_report.definition, m_report.data, platform::Clock::now()), parent);
}

void TfrmPrintClassTermic::print() {
    report::output().print(report::layOut(m_report.definition, m_report.data, platform::Clock::now()), 1);
}
