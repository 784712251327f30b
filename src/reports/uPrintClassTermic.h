#pragma once

#include "reports/ClassificationLayouts.h"

class QWidget;

/// The ranked list on the 80 mm thermal roll, made over a page already
/// ranked: it reads no database of its own.
class TfrmPrintClassTermic {
public:
    TfrmPrintClassTermic(const reports::CategoryClassification& page, const reports::SheetFrame& frame);

    void preview(QWidget* parent);
    void print();

private:
    reports::ClassificationReport m_report;
};
