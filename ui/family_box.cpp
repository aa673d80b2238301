#include "family_box.h"

#include <QCheckBox>

#include "controls.h"

namespace dewvane {

FamilyBox::FamilyBox(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "GroupBox1", QStringLiteral("Line && Curves"), QRect(696, 312, 89, 121));
    // Created in this order, standing T, RH, AH, Pw, H, SV from the top.
    t_ = MakeCheck(this, "Check_T", QStringLiteral("Temp."), {8, 16, 73, 17}, true);
    rh_ = MakeCheck(this, "Check_RH", QStringLiteral("RH"), {8, 32, 73, 17}, true);
    ah_ = MakeCheck(this, "Check_AH", QStringLiteral("AH"), {8, 48, 73, 17}, false);
    h_ = MakeCheck(this, "Check_H", QStringLiteral("H"), {8, 80, 73, 17}, false);
    sv_ = MakeCheck(this, "Check_SV", QStringLiteral("SV"), {8, 96, 73, 17}, false);
    pw_ = MakeCheck(this, "Check_Pw", QStringLiteral("Pw"), {8, 64, 73, 17}, false);
    for (QCheckBox* check : {t_, rh_, ah_, pw_, h_, sv_}) {
        connect(check, &QCheckBox::clicked, this, &FamilyBox::clicked);
    }
}

Families FamilyBox::Checked() const
{
    return Families{.T = t_->isChecked(), .RH = rh_->isChecked(), .AH = ah_->isChecked(),
                    .Pw = pw_->isChecked(), .H = h_->isChecked(), .SV = sv_->isChecked()};
}

} // namespace dewvane
