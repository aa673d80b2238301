// The airflow boxes of the Points window: each holds a number in the units shown. When the units
// change, a box holding a number shows the same airflow in the new units; other text stays as
// typed.
#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "unit_system.h"

class QLineEdit;

namespace dewvane {

class AirflowFields {
public:
    void Add(QLineEdit* box);

    // The airflow, m³/s, the box holds in the given units; throws RangeError(message) for text
    // that is no number. A converted text still in the box gives back the airflow it was
    // converted from, so switching the units to and fro changes no airflow.
    float AirflowOf(const QLineEdit* box, UnitSystem units, const char* message) const;

    // Rewrites every box that holds a number in `from` as the same airflow in `to`.
    void Convert(UnitSystem from, UnitSystem to);

private:
    struct Converted {
        QString text;  // what the box was given
        float airflow; // m³/s behind that text
    };
    struct Box {
        QLineEdit* edit;
        std::optional<Converted> converted;
    };
    const Box& BoxOf(const QLineEdit* edit) const;

    std::vector<Box> boxes_;
};

} // namespace dewvane
