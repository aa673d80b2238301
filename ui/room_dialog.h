// The room dialog: a point of the design becomes a room with its sensible and latent loads (or
// its total load and sensible heat ratio), or stops being one. The supply air built from the room
// follows its loads.
#pragma once

#include <functional>
#include <optional>

#include <QDialog>

#include "calculation.h"
#include "forward_recipe.h"
#include "unit_system.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace dewvane {

class ProjectDocument;

struct RoomDialogHost {
    ProjectDocument* document = nullptr;
    std::function<UnitSystem()> units;
    std::function<Calculation()> calculation;
};

class RoomDialog : public QDialog {
    Q_OBJECT
public:
    // The choices of the loads box, in its order.
    enum class Given { SensibleLatent, TotalShr, NotARoom };

    RoomDialog(RoomDialogHost host, int pointIndex, QWidget* parent = nullptr);

    void SetGiven(Given given);
    // What OK does: gives the point the loads typed (or takes them away); false with the
    // reason shown when they are no numbers, and then nothing changes.
    bool Apply();
    // The notices of supply points that cannot be computed with the new loads.
    const std::vector<std::string>& Notices() const { return notices_; }
    QString MessageText() const;

private:
    std::optional<RoomLoadsGiven> Typed() const;
    void ShowRows();

    RoomDialogHost host_;
    int index_;
    QFormLayout* form_;
    QComboBox* givenBox_;
    QLineEdit* sensibleEdit_;
    QLineEdit* latentEdit_;
    QLineEdit* totalEdit_;
    QLineEdit* shrEdit_;
    QLabel* message_;
    std::vector<std::string> notices_;
};

} // namespace dewvane
