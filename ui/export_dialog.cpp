/*
 * Lets the user choose how the chart is exported (format, framing, title, whether the state shows,
 * and picture size) and keeps those choices in QSettings between runs. The constructor fills the
 * controls from Remembered. Choices reads them back, turning entered °F and per-thousand humidity
 * ratios into the °C and kg/kg the request holds, and SetChoices does the reverse. accept
 * validates the choices and runs the caller's check; if either throws, the dialog stays open with
 * the message in red. Remember is left to the caller.
 */
#include "export_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "errors.h"
#include "units.h"

namespace dewvane {
namespace {

// Factors from kg/kg to the humidity ratio shown when it is not per mass: grams per kilogram in
// SI, grains per pound in IP.
constexpr double kGramsPerKg = 1000;
constexpr double kGrainsPerPound = 7000;

QString Text(double v)
{
    // The C locale keeps the decimal point a '.' in any user locale. Seven significant digits is
    // about what the stored floats hold, so 0.025f shows as "0.025" and not as a long binary
    // expansion.
    return QLocale::c().toString(v, 'g', 7);
}

double Number(const QLineEdit* edit, const char* what)
{
    bool ok = false;
    // Trimming lets " 12 " through, while the message still quotes the text as typed.
    const double v = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    // Infinity and NaN are refused with the same message as text that does not parse.
    if (!ok || !std::isfinite(v)) {
        throw DewvaneError(QStringLiteral("%1 must be a number, not \"%2\".")
                               .arg(QLatin1String(what), edit->text()).toStdString());
    }
    return v;
}

// QSettings keys, all under "export", written by Remember and read by Remembered.
const char* const kKeyFormat = "export/format";
const char* const kKeyFrame = "export/frame";
const char* const kKeyTdbMin = "export/tdbMin";
const char* const kKeyTdbMax = "export/tdbMax";
const char* const kKeyWMax = "export/wMax";
const char* const kKeyState = "export/state";
const char* const kKeyTitle = "export/title";
const char* const kKeySizeUnit = "export/sizeUnit";
const char* const kKeyWidth = "export/width";
const char* const kKeyHeight = "export/height";
const char* const kKeyDpi = "export/dpi";

} // namespace

const char* SuffixOf(ExportFormat format)
{
    // Png breaks out to share the return below, which also catches any value outside the three.
    switch (format) {
    case ExportFormat::Svg: return ".svg";
    case ExportFormat::Pdf: return ".pdf";
    case ExportFormat::Png: break;
    }
    return ".png";
}

ExportDialog::ExportDialog(UnitSystem units, HumidityRatioShown humidityRatio, Check check,
                           QWidget* parent)
    : QDialog(parent), units_(units), check_(std::move(check)), humidityRatio_(humidityRatio)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(QStringLiteral("Export chart"));

    // Created without parents; adding them to the layouts set on the dialog makes the dialog their
    // owner.
    format_ = new QComboBox;
    format_->setObjectName(QStringLiteral("ExportFormat"));
    format_->addItems({QStringLiteral("PNG image"), QStringLiteral("SVG drawing"), QStringLiteral("PDF document")});

    auto* frame = new QGroupBox(QStringLiteral("Framing"));
    frameView_ = new QRadioButton(QStringLiteral("The &view as shown"));
    frameView_->setObjectName(QStringLiteral("FrameView"));
    frameFit_ = new QRadioButton(QStringLiteral("&Fit every point, process, zone and data layer"));
    frameFit_->setObjectName(QStringLiteral("FrameFit"));
    frameRange_ = new QRadioButton(QStringLiteral("A &range:"));
    frameRange_->setObjectName(QStringLiteral("FrameRange"));
    const bool ip = units == UnitSystem::IP;
    const QString temperature = ip ? QStringLiteral("°F") : QStringLiteral("°C");
    tdbMin_ = new QLineEdit;
    tdbMin_->setObjectName(QStringLiteral("RangeTdbMin"));
    tdbMax_ = new QLineEdit;
    tdbMax_->setObjectName(QStringLiteral("RangeTdbMax"));
    wMax_ = new QLineEdit;
    wMax_->setObjectName(QStringLiteral("RangeWMax"));
    auto* range = new QFormLayout;
    range->addRow(QStringLiteral("Dry bulb from (%1)").arg(temperature), tdbMin_);
    range->addRow(QStringLiteral("Dry bulb to (%1)").arg(temperature), tdbMax_);
    range->addRow(QStringLiteral("Humidity ratio up to (%1)")
                      .arg(QLatin1String(HumidityRatioUnitText(units, humidityRatio))),
                  wMax_);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(frameView_);
    frameLayout->addWidget(frameFit_);
    frameLayout->addWidget(frameRange_);
    frameLayout->addLayout(range);

    showState_ = new QCheckBox(QStringLiteral("The &state's lines and markers"));
    showState_->setObjectName(QStringLiteral("ExportState"));
    title_ = new QLineEdit;
    title_->setObjectName(QStringLiteral("ExportTitle"));
    title_->setPlaceholderText(QStringLiteral("none"));

    auto* size = new QGroupBox(QStringLiteral("Size"));
    sizePixels_ = new QRadioButton(QStringLiteral("&Pixels"));
    sizePixels_->setObjectName(QStringLiteral("SizePixels"));
    sizeMm_ = new QRadioButton(QStringLiteral("&Millimetres"));
    sizeMm_->setObjectName(QStringLiteral("SizeMm"));
    width_ = new QDoubleSpinBox;
    width_->setObjectName(QStringLiteral("SizeWidth"));
    height_ = new QDoubleSpinBox;
    height_->setObjectName(QStringLiteral("SizeHeight"));
    // The spin boxes use the C locale too, so sizes read and show with a '.' like the text fields.
    // The same 1 to kPictureMaxPixels range bounds both pixels and millimetres.
    for (QDoubleSpinBox* box : {width_, height_}) {
        box->setLocale(QLocale::c());
        box->setDecimals(1);
        box->setRange(1, kPictureMaxPixels);
    }
    dpi_ = new QSpinBox;
    dpi_->setObjectName(QStringLiteral("SizeDpi"));
    dpi_->setRange(kMinDpi, kMaxDpi);
    dpi_->setSuffix(QStringLiteral(" dpi"));
    auto* units_row = new QHBoxLayout;
    units_row->addWidget(sizePixels_);
    units_row->addWidget(sizeMm_);
    auto* sizeLayout = new QFormLayout(size);
    sizeLayout->addRow(units_row);
    sizeLayout->addRow(QStringLiteral("Width"), width_);
    sizeLayout->addRow(QStringLiteral("Height"), height_);
    sizeLayout->addRow(QStringLiteral("Resolution"), dpi_);

    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("ExportError"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #b00000"));
    error_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Export…"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExportDialog::reject);

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Format"), format_);
    top->addRow(QStringLiteral("Title"), title_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame);
    layout->addWidget(showState_);
    layout->addWidget(size);
    layout->addWidget(error_);
    layout->addWidget(buttons);

    // The framing radios and the size radios sit in different group boxes, so Qt's automatic
    // exclusivity keeps the two groups apart. Both the radio turned on and the one turned off emit
    // toggled.
    for (QRadioButton* r : {frameView_, frameFit_, frameRange_, sizePixels_, sizeMm_})
        connect(r, &QRadioButton::toggled, this, &ExportDialog::UpdateEnabled);
    // Filled last, once every control and connection exists. SetChoices ends with UpdateEnabled,
    // which covers a start where no toggle fires.
    SetChoices(Remembered());
}

double ExportDialog::HumidityRatioFactor() const
{
    // A stored 0.025 kg/kg shows as 25 g/kg in SI or 175 grains/lb in IP, and as 0.025 when shown
    // per mass.
    if (humidityRatio_ == HumidityRatioShown::PerMass) return 1;
    return units_ == UnitSystem::IP ? kGrainsPerPound : kGramsPerKg;
}

void ExportDialog::UpdateEnabled()
{
    // Choices reads the range only when it is chosen, so its fields are enabled only then.
    for (QLineEdit* edit : {tdbMin_, tdbMax_, wMax_}) edit->setEnabled(frameRange_->isChecked());
    // Resolution matters only for a size in millimetres or a PDF file; it is greyed out for PNG or
    // SVG sized in pixels.
    dpi_->setEnabled(sizeMm_->isChecked() || format_->currentIndex() == int(ExportFormat::Pdf));
}

ExportChoices ExportDialog::Choices() const
{
    ExportChoices choices;
    choices.format = ExportFormat(format_->currentIndex());
    ExportRequest& r = choices.request;
    r.furnished = true; // the dialog makes pictures for readers: titles, scale, legend
    r.frame.kind = frameFit_->isChecked()     ? FrameKind::Fit
                   : frameRange_->isChecked() ? FrameKind::Range
                                              : FrameKind::View;
    // Only the Range framing parses the range fields, so bad text there cannot block View or Fit.
    // Number's DewvaneError is caught by accept.
    if (r.frame.kind == FrameKind::Range) {
        const bool ip = units_ == UnitSystem::IP;
        const auto celsius = [ip](double t) {
            return static_cast<float>(ip ? CelsiusFromFahrenheit(t) : t);
        };
        // Entries go back to °C and kg/kg: in IP, 50 °F gives 10 °C, and 175 grains/lb divided by
        // 7000 gives 0.025.
        r.frame.range = {.tdbMin = celsius(Number(tdbMin_, "The lowest dry bulb")),
                         .tdbMax = celsius(Number(tdbMax_, "The highest dry bulb")),
                         .wMax = static_cast<float>(Number(wMax_, "The highest humidity ratio") /
                                                    HumidityRatioFactor())};
    }
    r.showState = showState_->isChecked();
    r.title = title_->text().trimmed().toStdString();
    // Choices never yields ChartPixels, only Millimetres or Pixels.
    r.size = {.unit = sizeMm_->isChecked() ? PictureSize::Unit::Millimetres : PictureSize::Unit::Pixels,
              .width = width_->value(),
              .height = height_->value(),
              .dpi = dpi_->value()};
    return choices;
}

void ExportDialog::SetChoices(const ExportChoices& choices)
{
    format_->setCurrentIndex(int(choices.format));
    const ExportRequest& r = choices.request;
    (r.frame.kind == FrameKind::Fit     ? frameFit_
     : r.frame.kind == FrameKind::Range ? frameRange_
                                        : frameView_)->setChecked(true);
    const bool ip = units_ == UnitSystem::IP;
    const auto shown = [ip](float c) { return ip ? double(FahrenheitFromCelsius(c)) : double(c); };
    // The range is filled in even when another framing is chosen, so switching to Range starts
    // from the remembered values.
    tdbMin_->setText(Text(shown(r.frame.range.tdbMin)));
    tdbMax_->setText(Text(shown(r.frame.range.tdbMax)));
    wMax_->setText(Text(r.frame.range.wMax * HumidityRatioFactor()));
    showState_->setChecked(r.showState);
    title_->setText(QString::fromStdString(r.title));
    const bool mm = r.size.unit == PictureSize::Unit::Millimetres;
    (mm ? sizeMm_ : sizePixels_)->setChecked(true);
    const bool chartPixels = r.size.unit == PictureSize::Unit::ChartPixels;
    // For ChartPixels the stored width and height are set aside, and kImageWidth by kImageHeight
    // is shown.
    width_->setValue(chartPixels ? kImageWidth : r.size.width);
    height_->setValue(chartPixels ? kImageHeight : r.size.height);
    // setValue clamps to the spin box's range, so a remembered dpi outside kMinDpi..kMaxDpi shows
    // at the nearer bound.
    dpi_->setValue(r.size.dpi);
    UpdateEnabled();
}

ExportChoices ExportDialog::Remembered()
{
    const QSettings settings;
    ExportChoices c;
    // The clamp keeps a stale or hand-edited setting from making an enum value the controls do not
    // know; 7 becomes 2.
    c.format = ExportFormat(std::clamp(settings.value(kKeyFormat, 0).toInt(), 0, 2));
    c.request.frame.kind = FrameKind(std::clamp(settings.value(kKeyFrame, int(FrameKind::Fit)).toInt(), 0, 2));
    // Stored in °C and kg/kg whatever units the project shows. The defaults are 10 to 40 °C and
    // 0.025 kg/kg.
    c.request.frame.range = {.tdbMin = settings.value(kKeyTdbMin, 10.0f).toFloat(),
                             .tdbMax = settings.value(kKeyTdbMax, 40.0f).toFloat(),
                             .wMax = settings.value(kKeyWMax, 0.025f).toFloat()};
    c.request.showState = settings.value(kKeyState, true).toBool();
    c.request.title = settings.value(kKeyTitle).toString().toStdString();
    // Any unit text but "mm", including none, means pixels, whose default is twice the chart's
    // image size. Millimetres default to 180 by 150.
    const bool mm = settings.value(kKeySizeUnit).toString() == QLatin1String("mm");
    c.request.size = {.unit = mm ? PictureSize::Unit::Millimetres : PictureSize::Unit::Pixels,
                      .width = settings.value(kKeyWidth, mm ? 180.0 : double(kImageWidth) * 2).toDouble(),
                      .height = settings.value(kKeyHeight, mm ? 150.0 : double(kImageHeight) * 2).toDouble(),
                      .dpi = settings.value(kKeyDpi, 300).toInt()};
    return c;
}

void ExportDialog::Remember(const ExportChoices& c)
{
    QSettings settings;
    settings.setValue(kKeyFormat, int(c.format));
    settings.setValue(kKeyFrame, int(c.request.frame.kind));
    settings.setValue(kKeyTdbMin, c.request.frame.range.tdbMin);
    settings.setValue(kKeyTdbMax, c.request.frame.range.tdbMax);
    settings.setValue(kKeyWMax, c.request.frame.range.wMax);
    settings.setValue(kKeyState, c.request.showState);
    settings.setValue(kKeyTitle, QString::fromStdString(c.request.title));
    // A ChartPixels size is stored as "px", so it comes back as Pixels with its stored width and
    // height.
    settings.setValue(kKeySizeUnit, c.request.size.unit == PictureSize::Unit::Millimetres
                                        ? QStringLiteral("mm") : QStringLiteral("px"));
    settings.setValue(kKeyWidth, c.request.size.width);
    settings.setValue(kKeyHeight, c.request.size.height);
    settings.setValue(kKeyDpi, c.request.size.dpi);
}

void ExportDialog::accept()
{
    try {
        // Choices throws when a range field is not a number, and CheckPictureSize or the caller's
        // check may throw too. Any of these leaves the dialog open with the message shown.
        const ExportChoices choices = Choices();
        CheckPictureSize(choices.request.size);
        if (check_) check_(choices);
    } catch (const std::exception& e) {
        error_->setText(QString::fromStdString(e.what()));
        error_->show();
        return;
    }
    error_->hide();
    QDialog::accept();
}

} // namespace dewvane
