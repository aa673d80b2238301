/*
 * Wraps Qt's Fusion style in a proxy that changes three things: check boxes get a 3-pixel caption
 * gap and a 13-pixel indicator, menus and menu bars ask the MnemonicCues object whether to
 * underline shortcuts, and group boxes get an etched frame. The cues object acts as an event
 * filter on the whole application: it is installed after the base style polishes the application
 * and removed before the base unpolishes it. Every other metric, hint and control falls through to
 * Fusion.
 */
#include "app_style.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

#include "mnemonic_cues.h"

namespace dewvane {

namespace {

class AppStyle : public QProxyStyle {
public:
    AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        switch (metric) {
        case PM_CheckBoxLabelSpacing: return 3;
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return 13;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        // Only menu bars and menus take their underlining from the cues; every other widget keeps
        // Fusion's hint.
        if (hint == SH_UnderlineShortcut &&
            (qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget))) {
            return cues_.Shown(widget);
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    void polish(QApplication* app) override
    {
        QProxyStyle::polish(app);
        app->installEventFilter(&cues_);
    }

    void unpolish(QApplication* app) override
    {
        app->removeEventFilter(&cues_);
        QProxyStyle::unpolish(app);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // Other complex controls, and any group-box call without a group-box option, are drawn by
        // Fusion.
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // An etched frame whose top line runs through the middle of the title.
        const int titleHeight = box->fontMetrics.height();
        // The frame starts half a title height down, so its top line runs through the title: a
        // 16-pixel title puts it 8 pixels below the box.
        const QRect frame = box->rect.adjusted(0, titleHeight / 2, -1, -1);
        painter->save();
        painter->setPen(box->palette.color(QPalette::Dark));
        // A dark rectangle, then a light one shifted a pixel right and down, gives the etched
        // line.
        painter->drawRect(frame.adjusted(0, 0, -1, -1));
        painter->setPen(box->palette.color(QPalette::Light));
        painter->drawRect(frame.adjusted(1, 1, 0, 0));
        if (!box->text.isEmpty()) {
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
            const QSize textSize = box->fontMetrics.size(flags, box->text);
            // The title's strip starts 8 pixels in and is 4 pixels wider than the text; filling it
            // with the window colour hides the frame line behind the text, which is drawn 2 pixels
            // in.
            const QRect label(box->rect.left() + 8, box->rect.top(), textSize.width() + 4,
                              titleHeight);
            painter->fillRect(label, box->palette.window());
            drawItemText(painter, label.adjusted(2, 0, 0, 0), flags, box->palette,
                         box->state & State_Enabled, box->text, QPalette::WindowText);
        }
        painter->restore();
    }

private:
    MnemonicCues cues_;
};

} // namespace

QStyle* NewAppStyle()
{
    return new AppStyle;
}

} // namespace dewvane
