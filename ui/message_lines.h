// The "Message" group: three centred lines under the property panel. The first names the
// property whose field has the focus, the second gives its range, the third is the status
// line (what the range is based on, or what became of the last entry or key).
#pragma once

#include <QGroupBox>

#include "panel_properties.h"

class QLabel;

namespace dewvane {

class MessageLines : public QGroupBox {
    Q_OBJECT
public:
    explicit MessageLines(QWidget* parent);

    QLabel* NameLine() const { return nameLine_; }
    QLabel* RangeLine() const { return rangeLine_; }
    QLabel* StatusLine() const { return statusLine_; }

    void ShowHint(const PropertyHint& hint);

private:
    QLabel* nameLine_;
    QLabel* rangeLine_;
    QLabel* statusLine_;
};

} // namespace dewvane
