// Feeds arbitrary bytes to the project reader. A file is either refused with a ProjectFileError
// or read into a project that saves, opens again to the same project and saves to the same
// bytes; anything else (another exception, a sanitizer report) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "errors.h"
#include "json_text.h"
#include "project_file.h"
#include "property_entry.h"

namespace {

using namespace dewvane;

void Check(bool ok)
{
    if (!ok) std::abort();
}

// A stand-in for the mixing arithmetic: the airflow-weighted Tdb and humidity ratio typed into
// the panel, in the project's calculation as the real one works. It may refuse with DewvaneError
// as the real one may.
AirState Mix(const AirState& a, float airflowA, const AirState& b, float airflowB, Calculation calc)
{
    const long double total = static_cast<long double>(airflowA) + airflowB;
    const auto mean = [&](float x, float y) {
        return static_cast<float>((airflowA * static_cast<long double>(x) + airflowB * static_cast<long double>(y)) / total);
    };
    AirState mixed = a;
    ApplyEntry(EntryField::Tdb, mixed, FloatText(mean(a.Tdb, b.Tdb)), calc);
    ApplyEntry(EntryField::AH, mixed, FloatText(mean(a.AH, b.AH)), calc);
    return mixed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Project project;
    try {
        project = ReadProjectBytes(bytes, "fuzz.dewvane", Mix);
    } catch (const ProjectFileError&) {
        return 0;
    }
    const QByteArray saved = ProjectBytes(project);
    const Project reopened = ReadProjectBytes(saved, "saved.dewvane", {});
    Check(reopened == project);
    Check(ProjectBytes(reopened) == saved);
    return 0;
}
