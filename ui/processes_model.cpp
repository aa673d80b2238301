#include "processes_model.h"

#include "errors.h"
#include "number_text.h"
#include "project_document.h"
#include "units.h"

namespace dewvane {

namespace {

// Shown to a hundredth of a kW (10 W) and kg/h, the mass flow to a gram per second, the ratio
// and the bypass factor to three decimals, the dew point as the panel writes temperatures.
constexpr const char* kLoadPattern = "###0.##";
constexpr const char* kMassFlowPattern = "###0.###";
constexpr const char* kRatioPattern = "###0.###";
constexpr const char* kTemperaturePattern = "###0.##";
constexpr const char* kIpMassFlowPattern = "###0"; // lb/h

QString Formatted(long double value, const char* pattern)
{
    return QString::fromStdString(FormatPattern(value, pattern));
}

} // namespace

ProcessesModel::ProcessesModel(ProjectDocument* document, std::function<UnitSystem()> units,
                               std::function<Calculation()> calculation, ActionGuard guard,
                               QObject* parent)
    : QAbstractTableModel(parent), document_(document), units_(std::move(units)),
      calculation_(std::move(calculation)), guard_(std::move(guard))
{
    // A point's new state or name changes the loads and the names shown.
    connect(document_, &ProjectDocument::pointsChanged, this, &ProcessesModel::Refresh);
    connect(document_, &ProjectDocument::processesChanged, this, &ProcessesModel::Refresh);
    connect(document_, &ProjectDocument::reset, this, &ProcessesModel::Refresh);
    Refresh();
}

void ProcessesModel::Refresh()
{
    beginResetModel();
    const std::size_t n = document_->Processes().size();
    loads_.assign(n, std::nullopt);
    const Calculation calc = calculation_();
    for (std::size_t i = 0; i < n; ++i) {
        try {
            loads_[i] = document_->LoadsOf(static_cast<int>(i), calc);
        } catch (const DewvaneError&) {
        }
    }
    endResetModel();
}

int ProcessesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(loads_.size());
}

int ProcessesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count;
}

std::optional<double> ProcessesModel::Value(int row, int column) const
{
    const ProjectProcess& process = document_->Processes()[static_cast<std::size_t>(row)];
    if (column == Airflow) return process.airflow;
    const std::optional<ProcessLoads>& loads = loads_[static_cast<std::size_t>(row)];
    if (!loads) return std::nullopt;
    switch (column) {
    case MassFlow: return loads->massFlow;
    case Q: return loads->Q;
    case Qs: return loads->Qs;
    case Ql: return loads->Ql;
    case SHR: return loads->SHR ? std::optional<double>(*loads->SHR) : std::nullopt;
    case Moisture: return loads->moisture;
    case ADP: return loads->ADP ? std::optional<double>(*loads->ADP) : std::nullopt;
    case BF: return loads->BF ? std::optional<double>(*loads->BF) : std::nullopt;
    default: return std::nullopt;
    }
}

QString ProcessesModel::Text(int row, int column) const
{
    const ProjectProcess& process = document_->Processes()[static_cast<std::size_t>(row)];
    switch (column) {
    case From: return QString::fromStdString(process.from);
    case To: return QString::fromStdString(process.to);
    case Kind: {
        const std::optional<ProcessLoads>& loads = loads_[static_cast<std::size_t>(row)];
        return loads ? QString::fromUtf8(ProcessKindName(loads->kind).data(),
                                         static_cast<qsizetype>(ProcessKindName(loads->kind).size()))
                     : QString();
    }
    default: break;
    }
    const std::optional<double> v = Value(row, column);
    if (!v) return QString();
    const bool ip = units_() == UnitSystem::IP;
    switch (column) {
    case Airflow: return AirflowText(static_cast<float>(*v), units_());
    case MassFlow: return ip ? Formatted(LbPerHourFromKgPerS(*v), kIpMassFlowPattern)
                             : Formatted(*v, kMassFlowPattern);
    case Q:
    case Qs:
    case Ql: return Formatted(ip ? KBtuPerHourFromKW(*v) : static_cast<long double>(*v), kLoadPattern);
    case Moisture:
        return Formatted(ip ? LbPerHourFromKgPerHour(*v) : static_cast<long double>(*v), kLoadPattern);
    case ADP:
        return Formatted(ip ? FahrenheitFromCelsius(*v) : static_cast<long double>(*v),
                    kTemperaturePattern);
    case SHR:
    case BF: return Formatted(*v, kRatioPattern);
    default: return QString();
    }
}

QVariant ProcessesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return Text(index.row(), column);
    case Qt::EditRole:
        // The airflow edits as its shortest exact text, so an unchanged edit stores the same float.
        if (column == Airflow && units_() == UnitSystem::SI) {
            return QString::fromStdString(
                FormatGeneral(document_->Processes()[static_cast<std::size_t>(index.row())].airflow));
        }
        return Text(index.row(), column);
    case kValueRole:
        if (const std::optional<double> v = Value(index.row(), column)) return *v;
        return {};
    case Qt::TextAlignmentRole:
        if (column != From && column != To && column != Kind)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant ProcessesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const bool ip = units_() == UnitSystem::IP;
    const QString load = ip ? QStringLiteral("kBtu/h") : QStringLiteral("kW");
    switch (section) {
    case From: return QStringLiteral("From");
    case To: return QStringLiteral("To");
    case Airflow: return QStringLiteral("Airflow\n(%1)").arg(AirflowUnit(units_()));
    case MassFlow: return ip ? QStringLiteral("Dry air\n(lb/h)") : QStringLiteral("Dry air\n(kg/s)");
    case Q: return QStringLiteral("Q\n(%1)").arg(load);
    case Qs: return QStringLiteral("Qs\n(%1)").arg(load);
    case Ql: return QStringLiteral("Ql\n(%1)").arg(load);
    case SHR: return QStringLiteral("SHR");
    case Moisture: return ip ? QStringLiteral("Moisture\n(lb/h)") : QStringLiteral("Moisture\n(kg/h)");
    case Kind: return QStringLiteral("Kind");
    case ADP: return ip ? QStringLiteral("ADP\n(degree F)") : QStringLiteral("ADP\n(degree C)");
    case BF: return QStringLiteral("BF");
    default: return {};
    }
}

Qt::ItemFlags ProcessesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Airflow) f |= Qt::ItemIsEditable;
    return f;
}

bool ProcessesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != Airflow || role != Qt::EditRole) return false;
    const QString text = value.toString();
    if (text == data(index, Qt::EditRole).toString()) return true;
    return guard_([&] {
        document_->SetProcessAirflow(index.row(), AirflowFromText(text, units_(), kAirflowText));
    });
}

} // namespace dewvane
