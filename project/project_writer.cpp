// Writing a project: the same project always gives the same bytes.
#include <QSaveFile>

#include "json_text.h"
#include "project_file.h"
#include "project_members.h"

namespace dewvane {
namespace {

void AddState(JsonOut& object, const AirState& state)
{
    for (const auto& member : project_members::kSaved)
        object.Add(member.name, JsonOut::Number(state.*member.field));
}

JsonOut StateObject(const AirState& state)
{
    JsonOut object = JsonOut::Object();
    AddState(object, state);
    return object;
}

JsonOut WindowObject(const ProjectWindow& window)
{
    JsonOut object = JsonOut::Object();
    object.Add("half_width_C", JsonOut::Integer(window.halfWidth))
        .Add("centre_C", JsonOut::Integer(window.centre))
        .Add("centralize", JsonOut::Bool(window.centralize));
    return object;
}

JsonOut FamiliesObject(const Families& families)
{
    JsonOut object = JsonOut::Object();
    object.Add("T", JsonOut::Bool(families.T))
        .Add("RH", JsonOut::Bool(families.RH))
        .Add("AH", JsonOut::Bool(families.AH))
        .Add("Pw", JsonOut::Bool(families.Pw))
        .Add("H", JsonOut::Bool(families.H))
        .Add("SV", JsonOut::Bool(families.SV));
    return object;
}

} // namespace

QByteArray ProjectBytes(const Project& project)
{
    JsonOut points = JsonOut::Array();
    JsonOut mixes = JsonOut::Array();
    for (const ProjectPoint& point : project.points) {
        JsonOut object = JsonOut::Object();
        object.Add("name", JsonOut::String(point.name));
        if (point.mix) {
            object.Add("a", JsonOut::String(point.mix->a))
                .Add("b", JsonOut::String(point.mix->b))
                .Add("airflow_a_m3s", JsonOut::Number(point.mix->airflowA))
                .Add("airflow_b_m3s", JsonOut::Number(point.mix->airflowB));
        }
        AddState(object, point.state);
        (point.mix ? mixes : points).Append(std::move(object));
    }
    JsonOut processes = JsonOut::Array();
    for (const ProjectProcess& process : project.processes) {
        JsonOut object = JsonOut::Object();
        object.Add("from", JsonOut::String(process.from))
            .Add("to", JsonOut::String(process.to))
            .Add("airflow_m3s", JsonOut::Number(process.airflow));
        processes.Append(std::move(object));
    }

    JsonOut root = JsonOut::Object();
    root.Add("format", JsonOut::String(kProjectFormat))
        .Add("version", JsonOut::Integer(kProjectVersion))
        .Add("pressure_kPa", JsonOut::Number(project.pressure))
        .Add("calculation",
             JsonOut::String(project.calculation == Calculation::Exact ? "exact" : "design"))
        .Add("units", JsonOut::String(project.units == UnitSystem::IP ? "ip" : "si"))
        .Add("state", StateObject(project.state))
        .Add("window", WindowObject(project.window))
        .Add("families", FamiliesObject(project.families))
        .Add("step_px", JsonOut::Integer(project.step))
        .Add("points", std::move(points))
        .Add("mixes", std::move(mixes))
        .Add("processes", std::move(processes));
    const std::string text = root.Text();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes,
                         const std::function<void(QSaveFile&)>& beforeCommit)
{
    const auto fail = [&path](const QString& reason) {
        throw ProjectFileError(QStringLiteral("Cannot save \"%1\": %2").arg(path, reason).toStdString());
    };
    QSaveFile file(path);
    // Unbuffered, and the rest written again after a short write: the write that fails outright
    // (a full disk) is the one that carries the system's reason; a commit of buffered bytes
    // that fails gives none.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail(file.errorString());
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            fail(reason);
        }
        done += written;
    }
    if (beforeCommit) beforeCommit(file);
    if (!file.commit()) {
        // A save cancelled on the way carries no reason of its own.
        fail(file.error() == QFileDevice::NoError
                 ? QStringLiteral("the save was interrupted; the file is unchanged")
                 : file.errorString());
    }
}

void WriteProjectFile(const QString& path, const Project& project)
{
    WriteFileAtomically(path, ProjectBytes(project));
}

} // namespace dewvane
