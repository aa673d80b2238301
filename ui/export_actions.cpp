/*
 * Builds the Export submenu, Copy state and the print actions on a menu handed in, and carries
 * each one out. Every export takes the same path: a file name suggested from the project's path, a
 * file dialog through FileActions that an empty answer cancels, then a writer fed from
 * MainWindow's scene or project, with failures shown through FileActions. The object is parented
 * to FileActions, so it lives as long as that does.
 */
#include "export_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "chart_export.h"
#include "errors.h"
#include "export_dialog.h"
#include "file_actions.h"
#include "main_window.h"
#include "print.h"
#include "project_file.h"
#include "report.h"
#include "report_humidity.h"

namespace dewvane {

ExportActions::ExportActions(MainWindow* window, FileActions* files, QMenu* menu)
    : QObject(files), window_(window), files_(files)
{
    // Object names let findChild look each menu and action up by name.
    exportMenu_ = menu->addMenu(QStringLiteral("Export"));
    exportMenu_->setObjectName(QStringLiteral("ExportMenu"));
    QMenu* png = exportMenu_->addMenu(QStringLiteral("Chart as PNG"));
    png->setObjectName(QStringLiteral("ExportPngMenu"));
    // Each scale gets its own action, and its lambda keeps its own copy of the scale, so the 2×
    // item always exports at 2.
    for (int scale : {1, 2, 4}) {
        QAction* action = png->addAction(QStringLiteral("%1× chart pixels…").arg(scale));
        action->setObjectName(QStringLiteral("ExportPng%1x").arg(scale));
        connect(action, &QAction::triggered, this, [this, scale] { ExportChartPng(scale); });
    }
    QAction* svg = exportMenu_->addAction(QStringLiteral("Chart as SVG…"));
    svg->setObjectName(QStringLiteral("ExportSvg"));
    // ExportChart takes the kind as an int, so SVG and PDF share one slot, told apart by the cast
    // back to FileDialogKind.
    connect(svg, &QAction::triggered, this, [this] { ExportChart(int(FileDialogKind::Svg)); });
    QAction* pdf = exportMenu_->addAction(QStringLiteral("Chart as PDF…"));
    pdf->setObjectName(QStringLiteral("ExportPdf"));
    connect(pdf, &QAction::triggered, this, [this] { ExportChart(int(FileDialogKind::Pdf)); });
    QAction* framed = exportMenu_->addAction(QStringLiteral("Export chart…"));
    framed->setObjectName(QStringLiteral("ExportChartAction"));
    connect(framed, &QAction::triggered, this, &ExportActions::ExportChartFramed);
    exportMenu_->addSeparator();
    QAction* points = exportMenu_->addAction(QStringLiteral("Points as CSV…"));
    points->setObjectName(QStringLiteral("ExportPointsCsv"));
    connect(points, &QAction::triggered, this, &ExportActions::ExportPointsCsv);
    QAction* processes = exportMenu_->addAction(QStringLiteral("Processes as CSV…"));
    processes->setObjectName(QStringLiteral("ExportProcessesCsv"));
    connect(processes, &QAction::triggered, this, &ExportActions::ExportProcessesCsv);

    copyState_ = menu->addAction(QStringLiteral("Copy state"));
    copyState_->setObjectName(QStringLiteral("CopyState"));
    copyState_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    connect(copyState_, &QAction::triggered, this, &ExportActions::CopyState);
    menu->addSeparator();
    printPreview_ = menu->addAction(QStringLiteral("Print preview…"));
    printPreview_->setObjectName(QStringLiteral("PrintPreview"));
    connect(printPreview_, &QAction::triggered, this, &ExportActions::PrintPreview);
    print_ = menu->addAction(QStringLiteral("Print…"));
    print_->setObjectName(QStringLiteral("Print"));
    print_->setShortcut(QKeySequence::Print);
    connect(print_, &QAction::triggered, this, &ExportActions::Print);
}

QString ExportActions::SuggestedName(const char* suffix) const
{
    // An unsaved project suggests "chart" plus the suffix. A saved one keeps its folder and drops
    // only its last extension, so "/data/site.v2.dwv" with "-points.csv" gives
    // "/data/site.v2-points.csv".
    const QString path = files_->FilePath();
    const QString base = path.isEmpty() ? QStringLiteral("chart")
                                        : QFileInfo(path).path() + u'/' + QFileInfo(path).completeBaseName();
    return base + QLatin1String(suffix);
}

void ExportActions::ExportChartPng(int scale)
{
    const QString path = files_->Choose(FileDialogKind::Png, SuggestedName(".png"));
    if (path.isEmpty()) return;
    // A writer's exception stops here, and Guarded shows it through FileActions with
    // ErrorBoxText's full stop.
    Guarded([this](const QString& t) { files_->ShowError(t); },
            [&] { WriteScenePng(window_->Scene(), scale, path); });
}

void ExportActions::ExportChart(int kind)
{
    const bool svg = FileDialogKind(kind) == FileDialogKind::Svg;
    const QString path = files_->Choose(FileDialogKind(kind), SuggestedName(svg ? ".svg" : ".pdf"));
    if (path.isEmpty()) return;
    Guarded([this](const QString& t) { files_->ShowError(t); }, [&] {
        if (svg) {
            WriteSceneSvg(window_->Scene(), path);
        } else {
            WriteScenePdf(window_->Scene(), path);
        }
    });
}

void ExportActions::ExportChartFramed()
{
    // Copied once, so the dialog's check and the file written work from the same scene.
    const ChartScene scene = window_->Scene();
    // The check builds the framed scene only so that it can throw. If FramedScene throws,
    // ExportDialog::accept keeps the dialog open with the message, and that framing never reaches
    // the file dialog.
    ExportDialog dialog(window_->Units(), window_->HumidityRatio(),
                        [&scene](const ExportChoices& c) { (void)FramedScene(scene, c.request.frame); },
                        window_);
    if (dialog.exec() != QDialog::Accepted) return;
    const ExportChoices choices = dialog.Choices();
    // Saved before the file is chosen, so cancelling the file dialog still keeps these choices for
    // next time.
    ExportDialog::Remember(choices);
    // Indexed by ExportFormat, whose values follow the dialog's format list: 0 PNG, 1 SVG, 2 PDF.
    static constexpr FileDialogKind kKinds[] = {FileDialogKind::Png, FileDialogKind::Svg, FileDialogKind::Pdf};
    const QString path = files_->Choose(kKinds[int(choices.format)], SuggestedName(SuffixOf(choices.format)));
    if (path.isEmpty()) return;
    Guarded([this](const QString& t) { files_->ShowError(t); },
            [&] { WriteExport(scene, choices.request, path); });
}

void ExportActions::ExportPointsCsv()
{
    const QString path = files_->Choose(FileDialogKind::PointsCsv, SuggestedName("-points.csv"));
    if (path.isEmpty()) return;
    // Read after the file dialog closes, so the file holds the points as they are then.
    const Project project = window_->CurrentProject();
    // The CSV exports catch the error themselves and show e.what() as it stands, without the full
    // stop ErrorBoxText would add.
    try {
        WriteFileAtomically(path, QByteArray::fromStdString(PointsCsv(
                                      project.points, project.units, window_->HumidityRatio())));
    } catch (const std::exception& e) {
        files_->ShowError(QString::fromStdString(e.what()));
    }
}

void ExportActions::ExportProcessesCsv()
{
    const QString path =
        files_->Choose(FileDialogKind::ProcessesCsv, SuggestedName("-processes.csv"));
    if (path.isEmpty()) return;
    const Project project = window_->CurrentProject();
    try {
        WriteFileAtomically(path, QByteArray::fromStdString(ProcessesCsv(
                                      project.points, project.processes, project.calculation,
                                      project.units)));
    } catch (const std::exception& e) {
        files_->ShowError(QString::fromStdString(e.what()));
    }
}

void ExportActions::CopyState()
{
    QApplication::clipboard()->setText(
        QString::fromStdString(StateTabText(window_->State(), window_->Units())));
}

void ExportActions::PrintTo(QPrinter& printer)
{
    // The project, scene and path are read at each call, so each print or preview pass draws the
    // window as it is at that moment.
    Guarded([this](const QString& t) { files_->ShowError(t); },
            [&] { PrintProject(printer, window_->CurrentProject(), window_->Scene(),
                               window_->HumidityRatio(), files_->FilePath()); });
}

void ExportActions::Print()
{
    // HighResolution uses the printer's own resolution rather than the screen's.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, window_);
    if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
}

void ExportActions::PrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, window_);
    dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
    // The preview emits paintRequested whenever it needs its pages, which can be more than once,
    // for instance after a page setup change. Each time, PrintTo draws the whole project again.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PrintTo(*p); });
    dialog.exec();
}

} // namespace dewvane
