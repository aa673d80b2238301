#include "menu_keys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include "main_window.h"

namespace dewvane {

namespace {

// The letters of the menu bar's menus, by object name: the first letter of each title, and
// "x" for Exit, where desktop programs have it.
struct TitleLetter {
    const char* menu;
    char letter;
};
constexpr TitleLetter kTitleLetters[] = {
    {.menu = "FileMenu", .letter = 'F'},   {.menu = "N2", .letter = 'S'},
    {.menu = "PointsMenu", .letter = 'P'}, {.menu = "DataMenu", .letter = 'D'},
    {.menu = "N1", .letter = 'A'},         {.menu = "N5", .letter = 'x'},
};

// The keys of the menu commands. The File menu's project commands, Copy state, Print and Add
// point bring their own where they are made. None is a key a text field edits with.
struct CommandKeys {
    const char* action;
    const char* keys; // in QKeySequence's portable text
};
constexpr CommandKeys kCommandKeys[] = {
    {.action = "ExportPng1x", .keys = "Ctrl+Shift+1"},
    {.action = "ExportPng2x", .keys = "Ctrl+Shift+2"},
    {.action = "ExportPng4x", .keys = "Ctrl+Shift+4"},
    {.action = "ExportSvg", .keys = "Ctrl+Shift+G"},
    {.action = "ExportPdf", .keys = "Ctrl+Shift+F"},
    {.action = "ExportChartAction", .keys = "Ctrl+Alt+E"},
    {.action = "ExportPointsCsv", .keys = "Ctrl+Shift+T"},
    {.action = "ExportProcessesCsv", .keys = "Ctrl+Shift+R"},
    {.action = "PrintPreview", .keys = "Ctrl+Shift+P"},
    {.action = "N3", .keys = "Ctrl+Shift+B"},
    {.action = "DesignCalculationAction", .keys = "F7"},
    {.action = "ExactCalculationAction", .keys = "F8"},
    {.action = "PointsWindowAction", .keys = "Ctrl+Shift+L"},
    {.action = "ImportWeatherAction", .keys = "Ctrl+Shift+W"},
    {.action = "ImportLogAction", .keys = "Ctrl+Shift+I"},
    {.action = "RemoveDataSetsAction", .keys = "Ctrl+Shift+X"},
    {.action = "DataWindowAction", .keys = "Ctrl+Shift+D"},
    {.action = "EditZonesAction", .keys = "Ctrl+Shift+E"},
    {.action = "HumidityRatioKgPerKgAction", .keys = "Ctrl+Shift+K"},
    {.action = "HumidityRatioGramsAction", .keys = "Ctrl+Shift+H"},
    {.action = "Zone_recommended", .keys = "Ctrl+1"},
    {.action = "Zone_A1", .keys = "Ctrl+2"},
    {.action = "Zone_A2", .keys = "Ctrl+3"},
    {.action = "Zone_A3", .keys = "Ctrl+4"},
    {.action = "Zone_A4", .keys = "Ctrl+5"},
    {.action = "Zone_comfort", .keys = "Ctrl+6"},
    {.action = "M_about", .keys = "F1"},
    {.action = "M_exit", .keys = "Ctrl+Q"},
    {.action = "DockPointsWindowAction", .keys = "Ctrl+F11"},
    {.action = "DockDataWindowAction", .keys = "Ctrl+F12"},
    {.action = "WetBulbLinesAction", .keys = "Ctrl+Shift+J"},
};

const char* const kWatchedProperty = "dewvaneMnemonicsWatched";

// The mnemonic of a caption, in lower case; a null character when it has none.
QChar MnemonicOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

// The caption with its mnemonic on the character at `at`.
QString MarkedAt(const QString& caption, qsizetype at)
{
    QString marked = caption;
    marked.insert(at, QLatin1Char('&'));
    return marked;
}

// Where a free mnemonic goes in the caption: a word's first letter, else any letter or digit;
// -1 when every one is taken.
qsizetype FreePlace(const QString& caption, const QSet<QChar>& used)
{
    const auto free = [&](qsizetype i) {
        return caption[i].isLetterOrNumber() && !used.contains(caption[i].toLower());
    };
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
        if (wordStart && free(i)) return i;
    }
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (free(i)) return i;
    }
    return -1;
}

// Marks the menu's items now and whenever it opens, and so every submenu, also those added
// later. The Units menu keeps its items' captions as they are: its two systems are reached
// with the arrow keys.
void WatchMenu(QMenu* menu)
{
    if (menu->property(kWatchedProperty).toBool()) return;
    menu->setProperty(kWatchedProperty, true);
    const bool markItems = menu->objectName() != QLatin1String("UnitsMenu");
    const auto mark = [menu, markItems] {
        if (markItems) MarkMnemonics(*menu);
        for (QAction* action : menu->actions()) {
            if (QMenu* sub = action->menu()) WatchMenu(sub);
        }
    };
    mark();
    QObject::connect(menu, &QMenu::aboutToShow, menu, mark);
}

} // namespace

QString WithoutMnemonic(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

QKeySequence MenuShortcut(const QString& actionName)
{
    for (const CommandKeys& command : kCommandKeys) {
        if (actionName == QLatin1String(command.action))
            return QKeySequence(QLatin1String(command.keys), QKeySequence::PortableText);
    }
    return {};
}

void MarkMnemonics(QMenu& menu)
{
    MarkMnemonics(menu.actions());
}

void MarkMnemonics(const QList<QAction*>& actions)
{
    QSet<QChar> used;
    for (const QAction* action : actions) {
        if (const QChar m = MnemonicOf(action->text()); !m.isNull()) used.insert(m);
    }
    for (QAction* action : actions) {
        const QString caption = action->text();
        if (action->isSeparator() || caption.isEmpty() || !MnemonicOf(caption).isNull()) continue;
        const qsizetype at = FreePlace(caption, used);
        if (at < 0) continue;
        used.insert(caption[at].toLower());
        action->setText(MarkedAt(caption, at));
    }
}

void OpenMenuBar(QMenuBar& bar)
{
    for (QAction* action : bar.actions()) {
        if (action->isVisible() && action->isEnabled() && action->menu()) {
            bar.setActiveAction(action);
            return;
        }
    }
}

void GiveMenuKeys(MainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    for (QAction* action : bar->actions()) {
        QMenu* menu = action->menu();
        if (!menu) continue;
        for (const TitleLetter& title : kTitleLetters) {
            if (menu->objectName() != QLatin1String(title.menu)) continue;
            const qsizetype at = menu->title().indexOf(QLatin1Char(title.letter));
            if (at >= 0 && MnemonicOf(menu->title()).isNull()) menu->setTitle(MarkedAt(menu->title(), at));
        }
    }
    // Menus the table does not name take the first free letter of their title.
    MarkMnemonics(bar->actions());

    for (QAction* action : bar->actions()) {
        if (QMenu* menu = action->menu()) WatchMenu(menu);
    }
    for (QAction* action : window.findChildren<QAction*>()) {
        if (const QKeySequence keys = MenuShortcut(action->objectName()); !keys.isEmpty())
            action->setShortcut(keys);
    }

    auto* openBar = new QAction(&window);
    openBar->setObjectName(QStringLiteral("OpenMenuBarAction"));
    openBar->setShortcut(QKeySequence(Qt::Key_F10));
    window.addAction(openBar);
    QObject::connect(openBar, &QAction::triggered, bar, [bar] { OpenMenuBar(*bar); });
}

} // namespace dewvane
