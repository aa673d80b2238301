// The "Line && Curves" group: one check box per line family of the chart.
#pragma once

#include <array>

#include <QGroupBox>

#include "families.h"

class QCheckBox;

namespace dewvane {

class FamilyBox : public QGroupBox {
    Q_OBJECT
public:
    explicit FamilyBox(QWidget* parent);

    // The check box of a family, e.g. Check(&Families::AH).
    QCheckBox* Check(bool Families::*family) const;
    QCheckBox* T() const { return Check(&Families::T); }
    QCheckBox* RH() const { return Check(&Families::RH); }
    QCheckBox* AH() const { return Check(&Families::AH); }
    QCheckBox* Pw() const { return Check(&Families::Pw); }
    QCheckBox* H() const { return Check(&Families::H); }
    QCheckBox* SV() const { return Check(&Families::SV); }

    // The check boxes in tab order.
    QList<QWidget*> TabOrder() const;

    Families Checked() const;
    void SetChecked(const Families& families);

signals:
    // A check box was clicked.
    void clicked();

private:
    std::array<QCheckBox*, kFamilyRows.size()> checks_{}; // in kFamilyRows' order
};

} // namespace dewvane
