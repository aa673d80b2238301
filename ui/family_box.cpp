/*
 * Builds the "Line && Curves" group with one check box per row of kFamilyRows, each starting in
 * the state a default Families value gives. Checked and SetChecked copy between the boxes and a
 * Families value through each row's member pointer, and a click on any box is passed on as the
 * group's own clicked signal.
 */
#include "family_box.h"

#include <QCheckBox>

#include "controls.h"

namespace dewvane {
namespace {

// Rows of kFamilyRows in the order the boxes are created and tabbed through: the vapour-pressure
// box, added after the others, comes last although it stands fourth.
constexpr std::array<std::size_t, kFamilyRows.size()> kCreationOrder{0, 1, 2, 4, 5, 3};

} // namespace

FamilyBox::FamilyBox(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "GroupBox1", QStringLiteral("Line && Curves"), QRect(696, 312, 89, 121));
    const Families shownAtStart;
    // The order of creation follows kCreationOrder, but the height follows the row index: the
    // vapour-pressure row (index 3) is made last, yet its top is 16 + 16 × 3 = 64, between rows 2
    // and 4.
    for (const std::size_t i : kCreationOrder) {
        const FamilyRow& row = kFamilyRows[i];
        const QByteArray objectName = QByteArray("Check_") + row.name;
        const int top = 16 + 16 * static_cast<int>(i);
        checks_[i] = MakeCheck(this, objectName.constData(), QString::fromLatin1(row.caption),
                               {8, top, 73, 17}, shownAtStart.*row.shown);
    }
    for (QCheckBox* check : checks_)
        connect(check, &QCheckBox::clicked, this, &FamilyBox::clicked);
}

// Finds the row whose member pointer equals family; a pointer that no row holds gives nullptr.
QCheckBox* FamilyBox::Check(bool Families::*family) const
{
    for (std::size_t i = 0; i < kFamilyRows.size(); ++i)
        if (kFamilyRows[i].shown == family) return checks_[i];
    return nullptr;
}

QList<QWidget*> FamilyBox::TabOrder() const
{
    QList<QWidget*> order;
    for (const std::size_t i : kCreationOrder) order << checks_[i];
    return order;
}

Families FamilyBox::Checked() const
{
    Families families;
    for (std::size_t i = 0; i < kFamilyRows.size(); ++i)
        families.*kFamilyRows[i].shown = checks_[i]->isChecked();
    return families;
}

void FamilyBox::SetChecked(const Families& families)
{
    for (std::size_t i = 0; i < kFamilyRows.size(); ++i)
        checks_[i]->setChecked(families.*kFamilyRows[i].shown);
}

} // namespace dewvane
