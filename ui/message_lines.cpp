/*
 * Builds the Message group's three centred labels and routes text to them. A refusal sets
 * refusalStands_, which stops later hints from overwriting the status line until ShowStatus or
 * ReleaseRefusal clears it.
 */
#include "message_lines.h"

#include <QLabel>

#include "controls.h"
#include "look.h"

namespace dewvane {

MessageLines::MessageLines(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "GroupBox4", QStringLiteral("Message"), QRect(584, 232, 201, 73));
    nameLine_ = MakeLabel(this, "Message1", QString(), {8, 16, 185, 17});
    rangeLine_ = MakeLabel(this, "Message2", QString(), {8, 32, 185, 17});
    statusLine_ = MakeLabel(this, "Message3", QString(), {8, 48, 185, 17});
    // The three lines share one font and one background colour. Without autoFillBackground, the
    // palette's Window colour would not be painted behind the text.
    for (QLabel* line : {nameLine_, rangeLine_, statusLine_}) {
        line->setAlignment(Qt::AlignCenter);
        line->setFont(look::MessageFont());
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, look::kMessageBackground);
        line->setPalette(palette);
    }
}

void MessageLines::ShowHint(const PropertyHint& hint)
{
    nameLine_->setText(QString::fromStdString(hint.name));
    rangeLine_->setText(QString::fromStdString(hint.range));
    // While a refusal stands, only the status part of a hint is held back; the name and range
    // lines still follow the field entered.
    if (!refusalStands_) statusLine_->setText(QString::fromStdString(hint.status));
}

void MessageLines::ShowStatus(const QString& text)
{
    refusalStands_ = false;
    statusLine_->setText(text);
}

void MessageLines::ShowRefusal(const QString& text)
{
    refusalStands_ = true;
    statusLine_->setText(text);
}

} // namespace dewvane
