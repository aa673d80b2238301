// The File menu's exports: the chart as PNG (1×, 2×, 4×), SVG and PDF, the points and processes
// as CSV, the current state copied as text, and printing with its preview.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QPrinter;

namespace dewvane {

class FileActions;
class MainWindow;

class ExportActions : public QObject {
    Q_OBJECT
public:
    // Adds its actions to `menu`; files are chosen and errors shown through `files`.
    ExportActions(MainWindow* window, FileActions* files, QMenu* menu);

    QMenu* ExportMenu() const { return exportMenu_; }
    QAction* CopyStateAction() const { return copyState_; }
    QAction* PrintPreviewAction() const { return printPreview_; }
    QAction* PrintAction() const { return print_; }

    // Each asks for the file, writes it, and shows an error when it cannot.
    void ExportChartPng(int scale);
    void ExportChart(int kind); // FileDialogKind Svg or Pdf
    // The export dialog, then the file it chose.
    void ExportChartFramed();
    void ExportPointsCsv();
    void ExportProcessesCsv();
    // The current state as tab-separated name/value/unit lines on the clipboard.
    void CopyState();
    void PrintTo(QPrinter& printer);
    void Print();
    void PrintPreview();

private:
    QString SuggestedName(const char* suffix) const;

    MainWindow* window_;
    FileActions* files_;
    QMenu* exportMenu_;
    QAction* copyState_;
    QAction* printPreview_;
    QAction* print_;
};

} // namespace dewvane
