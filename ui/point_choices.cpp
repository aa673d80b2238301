/*
 * Keeps one list model of point names shared by registered combo boxes, and caches the widest name
 * by pixel width for one font. SetNames updates the model and invalidates every box's hint. Each
 * box measures its size hint from Widest's name alone.
 */
#include "point_choices.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace dewvane {

PointChoiceBox::PointChoiceBox(PointChoices* choices, QWidget* parent)
    : QComboBox(parent), choices_(choices)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(4);
    setModel(choices->Model());
    choices->AddBox(this);
}

QSize PointChoiceBox::sizeHint() const
{
    if (count() == 0) return QComboBox::sizeHint();
    // The cached hint stands until Invalidate or a font or style change clears it.
    if (hint_.isValid()) return hint_;
    // A box set up as this one with the widest name alone gives the size: QComboBox sizes an
    // adjusting box by the widest of its items' texts.
    if (!probe_) {
        probe_ = std::make_unique<QComboBox>();
        probe_->addItem(QString());
    }
    // The probe copies the settings of this box that enter a combo box's size hint, so its hint
    // matches this box holding only the widest name.
    if (probe_->style() != style()) probe_->setStyle(style());
    probe_->setFont(font());
    probe_->setSizeAdjustPolicy(sizeAdjustPolicy());
    probe_->setMinimumContentsLength(minimumContentsLength());
    probe_->setEditable(isEditable());
    probe_->setFrame(hasFrame());
    probe_->setIconSize(iconSize());
    probe_->setItemText(0, choices_->Widest(font()));
    hint_ = probe_->sizeHint();
    return hint_;
}

void PointChoiceBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        hint_ = QSize();
    QComboBox::changeEvent(event);
}

PointChoices::PointChoices(QObject* parent) : QObject(parent), model_(this) {}

PointChoices::~PointChoices() = default;

int PointChoices::WidthOf(const QString& name, const QFontMetrics& metrics) const
{
    auto known = widths_.constFind(name);
    // Widths are cached by name for the font last measured; Widest empties the cache when the font
    // changes.
    if (known == widths_.cend()) known = widths_.insert(name, metrics.boundingRect(name).width());
    return *known;
}

void PointChoices::SetNames(const QStringList& names)
{
    if (names == names_) return;
    for (PointChoiceBox* box : boxes_) box->Invalidate();
    const qsizetype old = names_.size();
    // Example: 3 names becoming 5 with the first 3 unchanged counts as appended, so only names 3
    // and 4 are measured and inserted.
    const bool appended = names.size() > old
                          && std::equal(names_.cbegin(), names_.cend(), names.cbegin());
    names_ = names;
    if (appended && widestKnown_) {
        const QFontMetrics metrics(measuredFont_);
        for (qsizetype i = old; i < names.size(); ++i) {
            const int width = WidthOf(names[i], metrics);
            if (width > widestWidth_) {
                widestWidth_ = width;
                widest_ = names[i];
            }
        }
    } else {
        // Any other change may have removed the widest name, so the next Widest call searches
        // again.
        widestKnown_ = false;
    }
    if (appended) {
        model_.insertRows(static_cast<int>(old), static_cast<int>(names.size() - old));
        for (qsizetype i = old; i < names.size(); ++i)
            model_.setData(model_.index(static_cast<int>(i)), names[i]);
        return;
    }
    std::vector<int> kept;
    kept.reserve(boxes_.size());
    // setStringList resets the model, so each box's index is saved first and restored where it
    // still lies within the new list.
    for (PointChoiceBox* box : boxes_) kept.push_back(box->currentIndex());
    model_.setStringList(names);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (kept[i] >= 0 && kept[i] < names.size()) boxes_[i]->setCurrentIndex(kept[i]);
    }
}

QString PointChoices::Widest(const QFont& font) const
{
    if (font != measuredFont_) {
        widths_.clear();
        measuredFont_ = font;
        widestKnown_ = false;
    }
    if (!widestKnown_) {
        const QFontMetrics metrics(font);
        widest_.clear();
        // Starting below zero lets even an empty name be chosen; with no names, Widest returns an
        // empty string.
        widestWidth_ = -1;
        for (const QString& name : names_) {
            const int width = WidthOf(name, metrics);
            if (width > widestWidth_) {
                widestWidth_ = width;
                widest_ = name;
            }
        }
        widestKnown_ = true;
    }
    return widest_;
}

} // namespace dewvane
