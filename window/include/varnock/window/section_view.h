#pragma once

#include "varnock/report/stackup_report.h"

#include <QWidget>

#include <vector>

namespace varnock {

// The stack drawn to scale beside the layer table, as the report draws it, on the report's
// white paper. It repaints only when what it draws changes.
class SectionView : public QWidget {
public:
    explicit SectionView(QWidget* parent);

    void show_report(const StackupReport& report);
    const StackupReport& report() const { return report_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StackupReport report_;
};

} // namespace varnock
