/*
 * Builds the Crosshair group's controls at fixed places inside the box and keeps the step label in
 * step with the slider. The constructor makes the labels, the seven glyph buttons and the slider,
 * shows the slider's first value once, then connects valueChanged for every later change. The
 * group installs itself as the event filter of each button, so Enter clicks whichever button has
 * focus. Afterwards the window reads StepPixels and drives the zoom buttons through ShowZoom.
 */
#include "crosshair_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "controls.h"
#include "glyphs.h"

namespace dewvane {
namespace {

// The step label starts with zero width. SetRightAlignedText sizes it to its text and moves it so
// its right edge sits at this x, so a wider "10" grows leftward from where "2" ended.
constexpr int kStepLabelRight = 87; // the step label keeps its right edge here
constexpr int kStepLabelTop = 128;

} // namespace

CrosshairBox::CrosshairBox(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "GroupBox3", QStringLiteral("Crosshair"), QRect(584, 312, 105, 185));

    stepCaption_ = MakeLabel(this, "Label12", QStringLiteral("Step (pixels)"), {16, 96, 81, 13});
    stepLabel_ = MakeLabel(this, "Move_Label", QString(), {0, kStepLabelTop, 0, 13});
    stepLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);

    left_ = MakeGlyphButton(this, "Btn_left", ArrowGlyph(ArrowDirection::Left), {16, 40, 25, 25},
                            QStringLiteral("Step left"));
    right_ = MakeGlyphButton(this, "Btn_right", ArrowGlyph(ArrowDirection::Right),
                             {64, 40, 25, 25}, QStringLiteral("Step right"));
    reset_ = MakeGlyphButton(this, "BitBtn5", CentreGlyph(), {40, 40, 25, 25},
                             QStringLiteral("Reset zoom and centre"));
    zoomOut_ = MakeGlyphButton(this, "ZoomOut", ZoomGlyph(false), {16, 144, 33, 33},
                               QStringLiteral("Zoom out"));
    zoomIn_ = MakeGlyphButton(this, "ZoomIn", ZoomGlyph(true), {56, 144, 33, 33},
                              QStringLiteral("Zoom in"));
    up_ = MakeGlyphButton(this, "Btn_up", ArrowGlyph(ArrowDirection::Up), {40, 16, 25, 25},
                          QStringLiteral("Step up"));
    down_ = MakeGlyphButton(this, "Btn_down", ArrowGlyph(ArrowDirection::Down), {40, 64, 25, 25},
                            QStringLiteral("Step down"));

    stepSlider_ = new QSlider(Qt::Horizontal, this);
    stepSlider_->setObjectName(QStringLiteral("MoveBar"));
    stepSlider_->setGeometry(8, 112, 89, 17);
    // The step is 1 to 10 pixels and starts at 2. A page step of 2 moves two pixels on Page
    // Up/Down or on a click in the groove.
    stepSlider_->setRange(1, 10);
    stepSlider_->setValue(2);
    stepSlider_->setSingleStep(1);
    stepSlider_->setPageStep(2);
    stepSlider_->setTickPosition(QSlider::TicksBelow);
    stepSlider_->setTickInterval(1);
    stepSlider_->setFocusPolicy(Qt::StrongFocus);
    stepSlider_->setAccessibleName(QStringLiteral("Step in pixels"));
    // This runs once here because setValue(2) above fired before valueChanged was connected below.
    // Without it the label stays empty until the slider first moves.
    ShowStepPixels();

    // The filter goes on the buttons rather than the group, so eventFilter sees key presses while
    // a button holds focus.
    for (QPushButton* button : {left_, right_, reset_, zoomOut_, zoomIn_, up_, down_}) {
        button->installEventFilter(this);
    }
    connect(stepSlider_, &QSlider::valueChanged, this, &CrosshairBox::ShowStepPixels);
}

int CrosshairBox::StepPixels() const
{
    return stepSlider_->value();
}

void CrosshairBox::ShowZoom(const ZoomState& zoom)
{
    // Only the two zoom buttons follow the zoom state. The arrows and reset stay enabled.
    zoomIn_->setEnabled(zoom.canZoomIn);
    zoomOut_->setEnabled(zoom.canZoomOut);
}

void CrosshairBox::ShowStepPixels()
{
    SetRightAlignedText(stepLabel_, QString::number(stepSlider_->value()), kStepLabelRight,
                        kStepLabelTop, 13);
}

bool CrosshairBox::eventFilter(QObject* watched, QEvent* event)
{
    // Enter presses the focused button, as Space does.
    if (event->type() == QEvent::KeyPress) {
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Both Return and keypad Enter count. KeypadModifier is masked off because keypad
            // Enter carries it. Any other modifier, such as Shift or Ctrl, leaves the key to the
            // button's own handling.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                button->click();
                // Returning true consumes the press, so the button does not also handle it.
                return true;
            }
        }
    }
    // Other events and other watched objects fall through to the base handling.
    return QGroupBox::eventFilter(watched, event);
}

} // namespace dewvane
