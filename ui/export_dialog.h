// The export dialog: the chart's file format, its framing (the view as shown, everything drawn
// over the chart, or a typed range), with or without the state, a title, and the size in pixels
// or in millimetres at a resolution. The choices are remembered between runs.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

#include "export_picture.h"
#include "humidity_ratio_shown.h"
#include "unit_system.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace dewvane {

enum class ExportFormat { Png, Svg, Pdf };

// The file ending of a format, with its dot.
const char* SuffixOf(ExportFormat format);

struct ExportChoices {
    ExportFormat format = ExportFormat::Png;
    ExportRequest request;
};

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // Refuses choices that cannot be drawn, throwing DewvaneError with the reason (a range
    // outside the chart, nothing to fit): the dialog then shows it and stays open.
    using Check = std::function<void(const ExportChoices&)>;

    // The typed range is read and shown in `units` and `humidityRatio`.
    ExportDialog(UnitSystem units, HumidityRatioShown humidityRatio, Check check,
                 QWidget* parent = nullptr);

    // The choices as the controls hold them. Throws DewvaneError naming a field that is not a
    // number.
    ExportChoices Choices() const;
    void SetChoices(const ExportChoices& choices);

    // The choices kept from the last export (QSettings), or the defaults.
    static ExportChoices Remembered();
    static void Remember(const ExportChoices& choices);

    void accept() override;

private:
    void UpdateEnabled();
    double HumidityRatioFactor() const; // shown value per kg/kg

    UnitSystem units_;
    Check check_;
    HumidityRatioShown humidityRatio_;
    QComboBox* format_;
    QRadioButton* frameView_;
    QRadioButton* frameFit_;
    QRadioButton* frameRange_;
    QLineEdit* tdbMin_;
    QLineEdit* tdbMax_;
    QLineEdit* wMax_;
    QCheckBox* showState_;
    QLineEdit* title_;
    QRadioButton* sizePixels_;
    QRadioButton* sizeMm_;
    QDoubleSpinBox* width_;
    QDoubleSpinBox* height_;
    QSpinBox* dpi_;
    QLabel* error_;
};

} // namespace dewvane
