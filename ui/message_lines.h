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

    // The hint of the field entered. A refusal still standing keeps the third line.
    void ShowHint(const PropertyHint& hint);
    // A note on the third line, in place of whatever it held.
    void ShowStatus(const QString& text);
    // An entry refused: it stays on the third line, under the hints of the fields entered
    // after it, until the next entry (ReleaseRefusal) or note.
    void ShowRefusal(const QString& text);
    // The user made a new entry: the next hint writes the third line again. Its text stays
    // until then.
    void ReleaseRefusal() { refusalStands_ = false; }

private:
    QLabel* nameLine_;
    QLabel* rangeLine_;
    QLabel* statusLine_;
    bool refusalStands_ = false;
};

} // namespace dewvane
