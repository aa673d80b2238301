// The "Line && Curves" group: one check box per line family of the chart.
#pragma once

#include <QGroupBox>

#include "psy_chart.h"

class QCheckBox;

namespace dewvane {

class FamilyBox : public QGroupBox {
    Q_OBJECT
public:
    explicit FamilyBox(QWidget* parent);

    QCheckBox* T() const { return t_; }
    QCheckBox* RH() const { return rh_; }
    QCheckBox* AH() const { return ah_; }
    QCheckBox* Pw() const { return pw_; }
    QCheckBox* H() const { return h_; }
    QCheckBox* SV() const { return sv_; }

    Families Checked() const;

signals:
    // A check box was clicked.
    void clicked();

private:
    QCheckBox* t_;
    QCheckBox* rh_;
    QCheckBox* ah_;
    QCheckBox* h_;
    QCheckBox* sv_;
    QCheckBox* pw_;
};

} // namespace dewvane
