// The point names the Points window offers in its four choice boxes (process from/to, mix A/B),
// kept in one list model they share. A project of many thousand points refreshes in time linear
// in the names once: each name's width is measured once, and a box sizes itself from the widest
// name alone instead of measuring every item at every change.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QHash>
#include <QStringList>
#include <QStringListModel>

#include <memory>
#include <vector>

namespace dewvane {

class PointChoices;

// A choice box of point names, sized to its widest name exactly as a box holding every name with
// QComboBox::AdjustToContents would be.
class PointChoiceBox : public QComboBox {
public:
    PointChoiceBox(PointChoices* choices, QWidget* parent);
    QSize sizeHint() const override;
    void Invalidate() { hint_ = QSize(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    PointChoices* choices_;
    mutable QSize hint_;
    mutable std::unique_ptr<QComboBox> probe_; // set up as this box, holding the widest name
};

class PointChoices : public QObject {
public:
    explicit PointChoices(QObject* parent);
    ~PointChoices() override;

    QStringListModel* Model() { return &model_; }
    // Shows these names in every box. Each box keeps its choice by position where it still
    // exists; names only added at the end keep every choice untouched.
    void SetNames(const QStringList& names);
    void AddBox(PointChoiceBox* box) { boxes_.push_back(box); }
    // The name of the greatest width in this font (the first of equal widths); empty when there
    // are none.
    QString Widest(const QFont& font) const;

private:
    int WidthOf(const QString& name, const QFontMetrics& metrics) const;
    QStringListModel model_;
    QStringList names_;
    std::vector<PointChoiceBox*> boxes_;
    mutable QHash<QString, int> widths_; // for the font the widths were measured in
    mutable QFont measuredFont_;
    mutable bool widestKnown_ = false; // widest_ is the widest of names_ in measuredFont_
    mutable QString widest_;
    mutable int widestWidth_ = -1;
};

} // namespace dewvane
