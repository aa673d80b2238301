/*
 * Presents the document's points as a Qt table model and provides the airflow text helpers the
 * Points window shares. Rows are read from document_->Points() on every data() call, and nothing
 * is cached. A pointsChanged or reset from the document, or a change of humidity-ratio unit,
 * therefore only needs a model reset. Property columns map by offset onto PanelProperties(), and
 * the last column describes how a point was made and its room. Only the name column is editable,
 * and a new name goes through the action guard into RenamePoint.
 */
#include "points_model.h"

#include "errors.h"
#include "forward_points.h"
#include "fp.h"
#include "number_text.h"
#include "panel_properties.h"
#include "process_columns.h"
#include "project_document.h"
#include "room_lines.h"
#include "units.h"

namespace dewvane {

namespace {

PanelField FieldOfColumn(int column)
{
    // Column 1 is the first panel property, so column c reads entry c - 1. Only property columns
    // may be passed.
    return PanelProperties()[static_cast<std::size_t>(column - PointsModel::kFirstPropertyColumn)]
        .field;
}

} // namespace

QString AirflowUnit(UnitSystem units)
{
    return QString::fromUtf8(UnitsOf(units, Quantity::VolumeFlow).unit);
}

QString AirflowText(float airflow, UnitSystem units)
{
    return QString::fromStdString(ProcessCellText(ProcessColumn::Airflow,
                                                  ProcessRow{.airflow = airflow}, units,
                                                  ColumnUse::Window));
}

float AirflowFromText(const QString& text, UnitSystem units, const char* message)
{
    long double value = 0;
    // Unreadable text and a value whose float conversion raises FloatFault both end as the same
    // RangeError carrying the caller's message.
    try {
        value = ParseNumber(text.toStdString());
    } catch (const ConvertError&) {
        throw RangeError(message);
    }
    try {
        return fp::Single(ToSi(units, Quantity::VolumeFlow, value));
    } catch (const FloatFault&) {
        throw RangeError(message);
    }
}

QString MixText(const std::string& a, float airflowA, const std::string& b, float airflowB,
                UnitSystem units)
{
    const QString unit = AirflowUnit(units);
    // %3 appears twice, so one unit argument serves both airflows. With a = "OA", 0.6, b = "RA"
    // and 1.4 in SI, this reads "OA 0.6 m³/s + RA 1.4 m³/s".
    return QStringLiteral("%1 %2 %3 + %4 %5 %3")
        .arg(QString::fromStdString(a), AirflowText(airflowA, units), unit,
             QString::fromStdString(b), AirflowText(airflowB, units));
}

PointsModel::PointsModel(ProjectDocument* document, std::function<UnitSystem()> units,
                         ActionGuard guard, QObject* parent)
    : QAbstractTableModel(parent), document_(document), units_(std::move(units)),
      guard_(std::move(guard))
{
    // Both document signals lead to a full reset; since rows are read live, a reset is all a
    // change needs.
    connect(document_, &ProjectDocument::pointsChanged, this, &PointsModel::Refresh);
    connect(document_, &ProjectDocument::reset, this, &PointsModel::Refresh);
}

void PointsModel::SetHumidityRatio(HumidityRatioShown humidityRatio)
{
    // The same unit again causes no reset, so the views keep their selection.
    if (humidityRatio == humidityRatio_) return;
    humidityRatio_ = humidityRatio;
    Refresh();
}

void PointsModel::Refresh()
{
    // An empty begin/end pair is enough because data() reads the document each time; views query
    // every row and header again.
    beginResetModel();
    endResetModel();
}

int PointsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(document_->Points().size());
}

int PointsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant PointsModel::data(const QModelIndex& index, int role) const
{
    // A row past the document's current size gives nothing, in case a view asks before a reset
    // reaches it.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ProjectPoint& point = document_->Points()[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // Only the property columns are right-aligned; the name and "Mixed from" keep the default
    // alignment.
    if (role == Qt::TextAlignmentRole && column > kNameColumn && column < kMixColumn)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Display and edit roles return the same text, so the editor opens on the name as shown.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (column == kNameColumn) return QString::fromStdString(point.name);
    if (column == kMixColumn) {
        // A point built forward says how it was made, e.g. "from MA: coil ADP 11 °C, BF 0.1".
        QString made;
        if (point.forward) {
            made = QString::fromStdString(ForwardDescription(*point.forward, units_()));
        } else if (point.mix) {
            made = MixText(point.mix->a, point.mix->airflowA, point.mix->b, point.mix->airflowB, units_());
        }
        // A room description follows the recipe after "; ", or stands alone when the point has no
        // recipe.
        if (!point.room) return made;
        const QString room = QString::fromStdString(RoomDescription(*point.room, units_()));
        return made.isEmpty() ? room : made + QStringLiteral("; ") + room;
    }
    const PanelField field = FieldOfColumn(column);
    // The humidity-ratio column follows humidityRatio_ rather than the panel's own text for that
    // field.
    if (field == PanelField::AH)
        return QString::fromStdString(HumidityRatioText(units_(), humidityRatio_, point.state));
    return QString::fromStdString(PanelTextIn(units_(), point.state, field));
}

QVariant PointsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Row headers count from 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (section == kNameColumn) return QStringLiteral("Name");
    if (section == kMixColumn) return QStringLiteral("Mixed from");
    // This guard keeps the PanelProperties() index below within the property columns.
    if (section < kFirstPropertyColumn || section >= kMixColumn) return {};
    const PanelProperty& p = PanelProperties()[static_cast<std::size_t>(section - kFirstPropertyColumn)];
    // The humidity-ratio header takes its unit from the same humidityRatio_ that data() uses, so
    // heading and values agree.
    const char* unit = p.field == PanelField::AH ? HumidityRatioUnitText(units_(), humidityRatio_)
                                                 : UnitOf(units_(), p.field);
    return QStringLiteral("%1\n(%2)").arg(QString::fromLatin1(p.name), QString::fromUtf8(unit));
}

Qt::ItemFlags PointsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only names are editable; every other cell keeps the base flags.
    if (index.isValid() && index.column() == kNameColumn) f |= Qt::ItemIsEditable;
    return f;
}

bool PointsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != kNameColumn || role != Qt::EditRole) return false;
    const std::string name = value.toString().toStdString();
    // An unchanged name reports success without calling RenamePoint.
    if (name == document_->Points()[static_cast<std::size_t>(index.row())].name) return true;
    // The guard shows a refused name and returns false, so the view keeps the old name.
    return guard_([&] { document_->RenamePoint(index.row(), name); });
}

} // namespace dewvane
