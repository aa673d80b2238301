/*
 * Builds the Points tool window. It holds a points table, a row of point buttons with the mix
 * controls, a processes table with the process controls, and a red message line. Every user action
 * runs through Guard, which writes any error text into the message line and also shows it in an
 * error display. The four choice boxes share one PointChoices list, which FillPointChoices reloads
 * whenever the document's points change or reset. The tables follow the document through their
 * models, and Refresh also converts typed airflows when the unit system has changed.
 */
#include "points_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "error_display.h"
#include "forward_dialog.h"
#include "room_dialog.h"
#include "errors.h"
#include "point_choices.h"
#include "points_model.h"
#include "processes_model.h"
#include "project_document.h"

namespace dewvane {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QTableView* Table(QWidget* parent, const char* name, QAbstractItemModel* model)
{
    auto* table = new QTableView(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the edit key, or a click on a cell already selected, starts editing.
    table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Rows are the font's height plus 6 pixels.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Widths from the rows in view only: a reset of a thousand rows stays quick.
    table->horizontalHeader()->setResizeContentsPrecision(0);
    return table;
}

QComboBox* Choice(QWidget* parent, PointChoices* choices, const char* name)
{
    // The boxes are PointChoiceBox, so each sizes itself from the shared list's widest name.
    auto* box = new PointChoiceBox(choices, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* Field(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Airflow fields are capped at 70 pixels wide.
    edit->setMaximumWidth(70);
    return edit;
}

bool AskYesNo(QWidget* parent, const QString& question)
{
    // No is the default button, so pressing Enter declines.
    return QMessageBox::question(parent, ApplicationTitle(), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

PointsWindow::PointsWindow(PointsWindowHost host, QWidget* parent)
    : QWidget(parent, Qt::Tool), host_(std::move(host))
{
    setObjectName(QStringLiteral("PointsWindow"));
    setWindowTitle(QStringLiteral("Points"));
    // The default confirmation is a Yes/No box; SetConfirmation can replace it.
    confirm_ = [this](const QString& question) { return AskYesNo(this, question); };

    // Both models report refused edits through this window's Guard.
    const ActionGuard guard = [this](const std::function<void()>& action) { return Guard(action); };
    pointsModel_ = new PointsModel(host_.document, host_.units, guard, this);
    processesModel_ = new ProcessesModel(host_.document, host_.units, host_.calculation, guard, this);

    // The shared list is created before any box, since each box takes it in its constructor.
    choices_ = new PointChoices(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Points"), this));
    pointsTable_ = Table(this, "PointsTable", pointsModel_);
    pointsTable_->horizontalHeader()->setStretchLastSection(true); // "Mixed from"
    // The points table gets three parts of spare height and the processes table two.
    layout->addWidget(pointsTable_, 3);

    auto* pointButtons = new QHBoxLayout;
    QPushButton* use = Button(this, "UsePointButton", QStringLiteral("Use"));
    QPushButton* remove = Button(this, "DeletePointButton", QStringLiteral("Delete"));
    QPushButton* up = Button(this, "PointUpButton", QStringLiteral("Up"));
    QPushButton* down = Button(this, "PointDownButton", QStringLiteral("Down"));
    QPushButton* forward = Button(this, "ForwardProcessButton", QStringLiteral(u"Forward process…"));
    QPushButton* room = Button(this, "RoomLoadsButton", QStringLiteral(u"Room loads…"));
    // Only these four buttons go into this row; forward and room are placed in the process row
    // further down.
    for (QPushButton* b : {use, remove, up, down}) pointButtons->addWidget(b);
    pointButtons->addSpacing(16);
    mixBoxA_ = Choice(this, choices_, "MixPointA");
    mixAirflowA_ = Field(this, "MixAirflowA", QStringLiteral("1"));
    mixUnitA_ = new QLabel(this);
    mixBoxB_ = Choice(this, choices_, "MixPointB");
    mixAirflowB_ = Field(this, "MixAirflowB", QStringLiteral("1"));
    mixUnitB_ = new QLabel(this);
    QPushButton* mix = Button(this, "MixButton", QStringLiteral("Mix"));
    pointButtons->addWidget(new QLabel(QStringLiteral("Mix"), this));
    // The explicit initializer_list type lets a combo box, a line edit and a label share one loop.
    for (QWidget* w : std::initializer_list<QWidget*>{mixBoxA_, mixAirflowA_, mixUnitA_})
        pointButtons->addWidget(w);
    pointButtons->addWidget(new QLabel(QStringLiteral("+"), this));
    for (QWidget* w : std::initializer_list<QWidget*>{mixBoxB_, mixAirflowB_, mixUnitB_})
        pointButtons->addWidget(w);
    pointButtons->addWidget(mix);
    pointButtons->addStretch(1);
    layout->addLayout(pointButtons);

    layout->addWidget(new QLabel(QStringLiteral("Processes"), this));
    processesTable_ = Table(this, "ProcessesTable", processesModel_);
    layout->addWidget(processesTable_, 2);

    auto* processRow = new QHBoxLayout;
    fromBox_ = Choice(this, choices_, "ProcessFrom");
    toBox_ = Choice(this, choices_, "ProcessTo");
    airflowEdit_ = Field(this, "ProcessAirflow", QStringLiteral("1"));
    airflowUnit_ = new QLabel(this);
    QPushButton* addProcess = Button(this, "AddProcessButton", QStringLiteral("Add process"));
    QPushButton* removeProcess =
        Button(this, "DeleteProcessButton", QStringLiteral("Delete process"));
    processRow->addWidget(new QLabel(QStringLiteral("From"), this));
    processRow->addWidget(fromBox_);
    processRow->addWidget(new QLabel(QStringLiteral("to"), this));
    processRow->addWidget(toBox_);
    processRow->addWidget(airflowEdit_);
    processRow->addWidget(airflowUnit_);
    processRow->addWidget(addProcess);
    processRow->addWidget(removeProcess);
    // Building forward and a room's loads act on the selected point; they sit in this row so
    // that the window stays narrow enough for a small screen.
    processRow->addSpacing(16);
    processRow->addWidget(forward);
    processRow->addWidget(room);
    processRow->addStretch(1);
    layout->addLayout(processRow);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("PointsMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(message_);

    connect(use, &QPushButton::clicked, this, &PointsWindow::UseSelected);
    connect(pointsTable_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double-click on a name edits it; elsewhere it uses the point.
        if (index.column() != PointsModel::kNameColumn) UseSelected();
    });
    connect(remove, &QPushButton::clicked, this, &PointsWindow::DeleteSelected);
    connect(up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveSelected(+1); });
    connect(addProcess, &QPushButton::clicked, this, &PointsWindow::AddProcess);
    connect(removeProcess, &QPushButton::clicked, this, &PointsWindow::DeleteSelectedProcess);
    connect(mix, &QPushButton::clicked, this, &PointsWindow::Mix);
    // Forward and room act on the current row; -1 when there is none makes the opener refuse with
    // a message.
    connect(forward, &QPushButton::clicked, this, [this] { OpenForwardDialog(SelectedRow(pointsTable_)); });
    connect(room, &QPushButton::clicked, this, [this] { OpenRoomDialog(SelectedRow(pointsTable_)); });
    // The choices follow the document's points directly; the tables follow them through their
    // models.
    connect(host_.document, &ProjectDocument::pointsChanged, this, &PointsWindow::FillPointChoices);
    connect(host_.document, &ProjectDocument::reset, this, &PointsWindow::FillPointChoices);

    // The three airflow fields are registered together, so a unit change converts all their texts
    // in one step.
    for (QLineEdit* box : {airflowEdit_, mixAirflowA_, mixAirflowB_}) airflowFields_.Add(box);
    // shownUnits_ starts as the current system, so the first ShowUnits converts nothing and only
    // sets the labels.
    shownUnits_ = host_.units();
    FillPointChoices();
    ShowUnits();
    resize(980, 560);
}

void PointsWindow::SetErrorDisplay(ErrorDisplay display)
{
    showError_ = std::move(display);
}

void PointsWindow::SetConfirmation(Confirmation confirm)
{
    confirm_ = std::move(confirm);
}

bool PointsWindow::Guard(const std::function<void()>& action)
{
    QString shown;
    // shown stays empty unless Guarded passes it a text, so an action that runs without one clears
    // the message line.
    const bool ran = Guarded([&](const QString& text) { shown = text; }, action);
    // The refusal stays readable in the window after the error box is gone.
    message_->setText(shown);
    if (!ran) {
        // A display set through SetErrorDisplay takes the place of the error box.
        if (showError_) {
            showError_(shown);
        } else {
            ShowErrorBox(shown);
        }
    }
    return ran;
}

int PointsWindow::SelectedRow(const QTableView* table) const
{
    const QModelIndex current = table->currentIndex();
    // The current index decides, not the selection; -1 when the table has no current index.
    return current.isValid() ? current.row() : -1;
}

void PointsWindow::UseSelected()
{
    const int row = SelectedRow(pointsTable_);
    if (row < 0) return;
    // The point is looked up inside the guard, so an error from useState is shown like any other.
    Guard([&] { host_.useState(host_.document->Points()[static_cast<std::size_t>(row)].state); });
}

void PointsWindow::DeleteSelected()
{
    const int row = SelectedRow(pointsTable_);
    if (row < 0) return;
    // Processes using the point are counted first; a confirmation naming the point and the count
    // is asked only when some do.
    const int using_ = host_.document->ProcessesUsing(row);
    if (using_ > 0) {
        const QString name =
            QString::fromStdString(host_.document->Points()[static_cast<std::size_t>(row)].name);
        const QString question =
            using_ == 1 ? QStringLiteral("Delete point %1 and the process that uses it?").arg(name)
                        : QStringLiteral("Delete point %1 and the %2 processes that use it?")
                              .arg(name)
                              .arg(using_);
        // Declining leaves the document as it was.
        if (!confirm_(question)) return;
    }
    Guard([&] { host_.document->RemovePoint(row); });
    const int rows = pointsModel_->rowCount();
    // The same row stays current, or the new last row when the last was removed. With 5 rows,
    // deleting row 4 leaves 4 rows and min(4, 3) makes row 3 current.
    if (rows > 0) pointsTable_->setCurrentIndex(pointsModel_->index(std::min(row, rows - 1), 0));
}

void PointsWindow::MoveSelected(int delta)
{
    const int row = SelectedRow(pointsTable_);
    if (row < 0) return;
    Guard([&] {
        // The current row follows the point only when MovePoint reports that it moved.
        if (host_.document->MovePoint(row, delta))
            pointsTable_->setCurrentIndex(pointsModel_->index(row + delta, 0));
    });
}

void PointsWindow::AddProcess()
{
    Guard([&] {
        // The airflow is read first, so a bad airflow is refused before the choices are checked.
        const float airflow = airflowFields_.AirflowOf(airflowEdit_, host_.units(), kAirflowText);
        // A box with no current item gives index -1 and is refused with the same-point message.
        if (fromBox_->currentIndex() < 0 || toBox_->currentIndex() < 0)
            throw RangeError(kSamePointText);
        // Box positions are point positions, because the choices are filled from Points() in
        // order.
        host_.document->AddProcess(fromBox_->currentIndex(), toBox_->currentIndex(), airflow);
    });
}

void PointsWindow::DeleteSelectedProcess()
{
    const int row = SelectedRow(processesTable_);
    if (row < 0) return;
    Guard([&] { host_.document->RemoveProcess(row); });
}

void PointsWindow::Mix()
{
    Guard([&] {
        // An empty project and an empty choice get different messages, and the empty-project check
        // comes first.
        if (host_.document->Points().empty()) throw RangeError(kMixNoPointsText);
        if (mixBoxA_->currentIndex() < 0 || mixBoxB_->currentIndex() < 0)
            throw RangeError(kMixChoosePointsText);
        const float a = airflowFields_.AirflowOf(mixAirflowA_, host_.units(), kMixAirflowText);
        const float b = airflowFields_.AirflowOf(mixAirflowB_, host_.units(), kMixAirflowText);
        host_.document->AddMix(mixBoxA_->currentIndex(), a, mixBoxB_->currentIndex(), b,
                               host_.calculation());
    });
}

void PointsWindow::OpenForwardDialog(int row)
{
    // A row outside the points is refused through the guard, so the user sees the choose-a-point
    // message.
    if (row < 0 || row >= static_cast<int>(host_.document->Points().size())) {
        Guard([] { throw RangeError(kChoosePointText); });
        return;
    }
    ForwardDialog dialog(ForwardDialogHost{.document = host_.document,
                                           .units = host_.units,
                                           .calculation = host_.calculation,
                                           .humidityRatio = [this] { return pointsModel_->HumidityRatio(); }},
                         row, this);
    // After an accepted dialog, the first point it added becomes current.
    if (dialog.exec() == QDialog::Accepted && !dialog.Added().empty())
        pointsTable_->setCurrentIndex(pointsModel_->index(dialog.Added().front(), 0));
}

void PointsWindow::OpenRoomDialog(int row)
{
    if (row < 0 || row >= static_cast<int>(host_.document->Points().size())) {
        Guard([] { throw RangeError(kChoosePointText); });
        return;
    }
    RoomDialog dialog(RoomDialogHost{.document = host_.document, .units = host_.units, .calculation = host_.calculation},
                      row, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QStringList notices;
    for (const std::string& notice : dialog.Notices()) notices << QString::fromStdString(notice);
    // The room dialog's notices replace the message line, one per line; an accepted dialog with no
    // notices clears it.
    message_->setText(notices.join(QLatin1Char('\n')));
}

void PointsWindow::FillPointChoices()
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(host_.document->Points().size()));
    for (const ProjectPoint& p : host_.document->Points()) names << QString::fromStdString(p.name);
    choices_->SetNames(names);
}

void PointsWindow::ShowUnits()
{
    // Typed airflows are converted only on an actual change of system, and shownUnits_ records the
    // system they are written in.
    if (host_.units() != shownUnits_) {
        airflowFields_.Convert(shownUnits_, host_.units());
        shownUnits_ = host_.units();
    }
    const QString unit = AirflowUnit(host_.units());
    for (QLabel* label : {airflowUnit_, mixUnitA_, mixUnitB_}) label->setText(unit);
}

void PointsWindow::Refresh()
{
    // Both models reset first, then the airflow texts and unit labels are brought to the current
    // system.
    pointsModel_->Refresh();
    processesModel_->Refresh();
    ShowUnits();
}

} // namespace dewvane
