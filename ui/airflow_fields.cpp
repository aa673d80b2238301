/*
 * Keeps the registered airflow boxes, each with the text and airflow of its last conversion.
 * AirflowOf returns the stored airflow while the box still shows exactly that text; otherwise it
 * parses what is typed. Convert rewrites every box and forgets the stored value of any box holding
 * no number. A box must be added before it is looked up.
 */
#include "airflow_fields.h"

#include <algorithm>

#include <QLineEdit>

#include "errors.h"
#include "points_model.h"
#include "process.h"

namespace dewvane {

void AirflowFields::Add(QLineEdit* box)
{
    boxes_.push_back(Box{.edit = box, .converted = std::nullopt});
}

const AirflowFields::Box& AirflowFields::BoxOf(const QLineEdit* edit) const
{
    return *std::find_if(boxes_.begin(), boxes_.end(),
                         [edit](const Box& box) { return box.edit == edit; });
}

float AirflowFields::AirflowOf(const QLineEdit* box, UnitSystem units, const char* message) const
{
    const Box& b = BoxOf(box);
    // The stored airflow is used rather than the shown text, which may be rounded, so converting
    // back and forth keeps the airflow unchanged.
    if (b.converted && b.converted->text == box->text()) return b.converted->airflow;
    return AirflowFromText(box->text(), units, message);
}

void AirflowFields::Convert(UnitSystem from, UnitSystem to)
{
    for (Box& box : boxes_) {
        float airflow = 0;
        QString text;
        try {
            airflow = AirflowOf(box.edit, from, kAirflowText);
            text = AirflowText(airflow, to);
        } catch (const DewvaneError&) {
            box.converted.reset(); // no number: the text stays as typed
            continue;
        }
        box.edit->setText(text);
        box.converted = Converted{.text = text, .airflow = airflow};
    }
}

} // namespace dewvane
