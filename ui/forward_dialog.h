// The forward process dialog: from a point of the design, a piece of equipment and what it is
// set to, the air it leaves at, shown as the inputs are typed (in the units shown and in the
// current calculation and pressure). OK adds the leaving point(s) and the process(es) to them.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDialog>

#include "calculation.h"
#include "forward_recipe.h"
#include "humidity_ratio_shown.h"
#include "unit_system.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dewvane {

class ProjectDocument;

// What the dialog builds, as its kind box offers it. A heat recovery gives two points.
enum class ForwardChoice {
    Sensible,
    SensibleLoad,
    CoilAdpBf,
    CoilLeaving,
    Steam,
    Evaporative,
    Recovery,
    RoomSupply,
};

struct ForwardDialogHost {
    ProjectDocument* document = nullptr;
    std::function<UnitSystem()> units;
    std::function<Calculation()> calculation;
    std::function<HumidityRatioShown()> humidityRatio; // the unit of a humidity-ratio target
};

class ForwardDialog : public QDialog {
    Q_OBJECT
public:
    ForwardDialog(ForwardDialogHost host, int fromIndex, QWidget* parent = nullptr);

    void SetChoice(ForwardChoice choice);
    ForwardChoice Choice() const;
    // The leaving state(s) or the reason there are none, as shown now.
    QString PreviewText() const;
    // What OK does: adds the point(s) and process(es); false (the reason in the preview) when
    // the inputs give no air state, and then nothing is added.
    bool Build();
    // The points the last Build added.
    const std::vector<int>& Added() const { return added_; }

private:
    // A point and the process to it, before anything is added.
    struct Step {
        ForwardRecipe recipe;
        int processFrom = -1; // -1: from the new point (a room's supply air flows into the room)
        int processTo = -1;   // -1: to the new point
        float airflow = 0;    // m³/s of the process
    };
    struct Outcome {
        std::vector<Step> steps;
        QString text; // the leaving state(s)
    };
    Outcome Compute() const;
    ForwardRecipe BaseRecipe() const;
    void ShowRows();
    void ShowPreview();

    QLineEdit* AddField(const char* name, const QString& caption);
    QLabel* UnitLabel(QLineEdit* field) const;

    ForwardDialogHost host_;
    int from_;
    QFormLayout* form_;
    QComboBox* kindBox_;
    QLineEdit* tdbEdit_;
    QLineEdit* rhEdit_;
    QLineEdit* loadEdit_;
    QLineEdit* adpEdit_;
    QLineEdit* bfEdit_;
    QComboBox* steamKindBox_;
    QLineEdit* targetEdit_;
    QLineEdit* effectivenessEdit_;
    QComboBox* recoveryKindBox_;
    QComboBox* otherBox_;
    QLineEdit* otherAirflowEdit_;
    QComboBox* supplyByBox_;
    QLineEdit* differenceEdit_;
    QLineEdit* airflowEdit_;
    QLabel* preview_;
    QPushButton* okButton_;
    std::vector<QLineEdit*> fields_;
    std::vector<int> added_;
};

} // namespace dewvane
