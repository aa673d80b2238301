// Thousands of random user actions on the main window: typing number-like texts into the
// editable fields and leaving them by Tab, Enter or a click elsewhere, refused keys, clicks and
// drags on the chart, arrow steps over every window width, the step bar, zoom, centring and the
// check boxes. Throughout, the state stays finite, the fields show it, and every failure is an
// error display or a message line. DEWVANE_UI_SEED and DEWVANE_UI_ACTIONS override the seed and
// the number of actions.
#include <algorithm>
#include <cmath>
#include <random>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>

#include "chart_view.h"
#include "number_text.h"
#include "status_bar.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

bool IsKnownMessage(const QString& text)
{
    static const QRegularExpression limit(
        QStringLiteral("^(Tdb|RH|Twb|Tdp|AH|dos|Pw) is too (high|low)\\. Please reinput!!$"));
    return text.isEmpty() || text == QStringLiteral("Please input a value.") ||
           text == QStringLiteral("Base on current Tdb.") ||
           text == QStringLiteral("Twb input needs Tdb above 0 C.") || limit.match(text).hasMatch();
}

bool IsKnownError(const QString& text)
{
    static const QRegularExpression conversion(
        QStringLiteral("^'[0-9.\\-]*' is not a valid floating point value\\.$"));
    return conversion.match(text).hasMatch() || text == QStringLiteral("Floating point overflow.") ||
           text == QStringLiteral("The atmospheric pressure must be above 31.19782 kPa and at most 10000 kPa.") ||
           text == QStringLiteral("Invalid floating point operation.") ||
           text == QStringLiteral("Floating point division by zero.");
}

int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

} // namespace

class RandomWalkTest : public WindowTest {
    Q_OBJECT

public:
    RandomWalkTest() : WindowTest({.start = StartWith::NoWindows}) {}

private slots:
    void random_use_keeps_the_state_whole()
    {
        const unsigned seed = static_cast<unsigned>(EnvInt("DEWVANE_UI_SEED", 20261215));
        const int actions = EnvInt("DEWVANE_UI_ACTIONS", 4000);
        qInfo("seed %u, %d actions", seed, actions);
        std::mt19937 rng(seed);
        const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        const auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };

        Windows w;
        QVERIFY(w.ShowActive());
        MainWindow& f = *w.form;
        QWindow* window = f.windowHandle();
        const auto fields = f.Panel()->FieldsInTabOrder();
        const QList<QLineEdit*> editable = {f.Panel()->Field(PanelField::Tdb), f.Panel()->Field(PanelField::RH), f.Panel()->Field(PanelField::Twb), f.Panel()->Field(PanelField::Tdp),
                                            f.Panel()->Field(PanelField::AH),  f.Panel()->Field(PanelField::DOS), f.Panel()->Field(PanelField::Pw)};
        const QList<QPushButton*> arrows = {f.Crosshair()->UpButton(), f.Crosshair()->DownButton(), f.Crosshair()->LeftButton(), f.Crosshair()->RightButton()};
        const QList<QPushButton*> zoom = {f.Crosshair()->ZoomInButton(), f.Crosshair()->ZoomOutButton(), f.Crosshair()->ResetButton()};
        const QList<QCheckBox*> checks = {f.FamilyChecks()->T(), f.FamilyChecks()->RH(), f.FamilyChecks()->AH(), f.FamilyChecks()->Pw(),
                                          f.FamilyChecks()->H(), f.FamilyChecks()->SV(), f.CentreCheck()};
        const QString numberChars = QStringLiteral("0123456789.-");
        const auto randomText = [&]() -> QString {
            if (chance(0.6)) {
                // A plausible number, in the field's usual span or somewhat beyond.
                const double v = std::uniform_real_distribution<double>(-60, 110)(rng);
                const int decimals = pick(5);
                return QString::number(chance(0.3) ? v / 100 : v, 'f', decimals);
            }
            QString text;
            const int length = pick(8);
            for (int i = 0; i < length; ++i) text += numberChars[chance(0.7) ? pick(10) : 10 + pick(2)];
            return text;
        };
        const auto chartPoint = [&] {
            return f.Chart()->mapTo(&f, QPoint(pick(577), pick(497)));
        };

        QHash<QLineEdit*, QString> dirty; // fields left with text that did not convert
        int errorsSeen = 0, limitMessages = 0, picks = 0, steps = 0, entries = 0, pressures = 0;

        for (int action = 0; action < actions; ++action) {
            const qsizetype errorsBefore = w.errors.texts.size();
            const AirState before = f.State();
            QLineEdit* typedInto = nullptr;
            QString typed;
            bool leftByArrow = false; // the arrow's step follows the field's exit
            bool pressureSet = false;
            const int kind = pick(100);
            if (kind < 35) {
                // Type into an editable field and leave it.
                typedInto = editable[pick(editable.size())];
                typed = randomText();
                QTest::mouseClick(typedInto, Qt::LeftButton, {}, QPoint(20, 8));
                typedInto->selectAll();
                QTest::keyClick(typedInto, Qt::Key_Backspace);
                QTest::keyClicks(typedInto, typed);
                ++entries;
                switch (pick(4)) {
                case 0: QTest::keyClick(typedInto, Qt::Key_Tab); break;
                case 1: QTest::keyClick(typedInto, Qt::Key_Return); break;
                case 2:
                    leftByArrow = true;
                    QTest::mouseClick(arrows[pick(arrows.size())], Qt::LeftButton);
                    break;
                default: QTest::mouseClick(checks[pick(checks.size())], Qt::LeftButton); break;
                }
            } else if (kind < 42) {
                // Refused keys in any field, read-only ones included.
                QLineEdit* edit = fields[pick(fields.size())];
                QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(20, 8));
                const QString text = edit->text();
                const Qt::KeyboardModifiers mods = chance(0.3) ? Qt::ControlModifier : Qt::NoModifier;
                Qt::Key key = Qt::Key(Qt::Key_A + pick(26));
                // Ctrl+H and Ctrl+M type backspace and carriage return, which the filter admits.
                if (mods && (key == Qt::Key_H || key == Qt::Key_M)) key = Qt::Key_C;
                // Ctrl+A selects the field's text; the menu commands' keys (Ctrl+N, O, S, P, Q, and
                // the Edit menu's Ctrl+Z and Ctrl+Y) are not keys of the field.
                const auto isCommandKey = [&f](QKeySequence keys) {
                    const QList<QAction*> actions = f.findChildren<QAction*>();
                    return std::any_of(actions.begin(), actions.end(),
                                       [&](const QAction* a) { return a->shortcuts().contains(keys); });
                };
                if (mods && (key == Qt::Key_A || isCommandKey(QKeySequence(mods | key)))) key = Qt::Key_C;
                QTest::keyClick(edit, key, mods);
                QVERIFY2(f.Messages()->StatusLine()->text() == QStringLiteral("Please input a value."),
                         qPrintable(QStringLiteral("key %1 mods %2 in %3 focus %4").arg(key).arg(mods).arg(edit->objectName(), QApplication::focusWidget()->objectName())));
                QCOMPARE(edit->text(), text);
            } else if (kind < 60) {
                const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
                QTest::mouseClick(window, buttons[pick(3)], {}, chartPoint());
                ++picks;
            } else if (kind < 67) {
                // Read-out, with and without a button held (a drag may leave the image).
                if (chance(0.3)) {
                    QTest::mousePress(window, Qt::LeftButton, {}, chartPoint());
                    ++picks;
                    // Anywhere in the window: also left of and above the chart, over the menu.
                    const QPoint far(pick(f.width()), pick(f.height()));
                    QTest::mouseMove(window, far);
                    QTest::mouseRelease(window, Qt::LeftButton, {}, far);
                } else {
                    const AirState still = f.State();
                    QTest::mouseMove(window, chartPoint());
                    QVERIFY(f.Status()->PanelText(1).startsWith(QStringLiteral("Current:Tdb:")));
                    QCOMPARE(f.State(), still);
                }
            } else if (kind < 84) {
                QTest::mouseClick(arrows[pick(arrows.size())], Qt::LeftButton);
                ++steps;
            } else if (kind < 88) {
                f.Crosshair()->StepSlider()->setFocus(Qt::TabFocusReason);
                const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                                        Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
                QTest::keyClick(f.Crosshair()->StepSlider(), keys[pick(6)]);
                QCOMPARE(f.Crosshair()->StepLabel()->text(), QString::number(f.Crosshair()->StepSlider()->value()));
                QCOMPARE(f.Crosshair()->StepLabel()->geometry().right() + 1, 87);
            } else if (kind < 94) {
                QTest::mouseClick(zoom[pick(zoom.size())], Qt::LeftButton);
            } else if (kind < 99) {
                QTest::mouseClick(checks[pick(checks.size())], Qt::LeftButton);
            } else {
                // A new pressure from the dialog: mostly accepted ones, some refused.
                typed = chance(0.8) ? QString::number(std::uniform_real_distribution<double>(35, 250)(rng), 'f', pick(4))
                                    : randomText();
                ModalDriver driver;
                driver.Arm([&](QWidget*) {
                    w.pressureDialog->PressureEdit()->setFocus(Qt::TabFocusReason);
                    w.pressureDialog->PressureEdit()->selectAll();
                    QTest::keyClick(w.pressureDialog->PressureEdit(), Qt::Key_Backspace);
                    QTest::keyClicks(w.pressureDialog->PressureEdit(), typed);
                    QTest::keyClick(w.pressureDialog->PressureEdit(), Qt::Key_Return);
                });
                f.PressureAction()->trigger();
                QVERIFY(driver.Ran());
                QVERIFY(!driver.GuardFired());
                // A desktop gives the focus back to the main window; the offscreen platform
                // has to be asked.
                f.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&f, kPatienceMs));
                pressureSet = true;
                ++pressures;
            }

            // What may have happened, and what must hold after every action.
            const AirState& s = f.State();
            const QString where = QStringLiteral("action %1 (kind %2, typed '%3')").arg(action).arg(kind).arg(typed);
            QVERIFY2(AllFinite(s), qPrintable(where));
            if (!pressureSet) QCOMPARE(s.Patm, before.Patm);
            const ChartWindow& cw = f.Window();
            QVERIFY2(cw.WinLeft >= 0 && cw.WinRight <= 110 && cw.WinRight - cw.WinLeft >= 10, qPrintable(where));
            QCOMPARE(f.Crosshair()->ZoomInButton()->isEnabled(), cw.ZoomHalfWidth > 5);
            QCOMPARE(f.Crosshair()->ZoomOutButton()->isEnabled(), cw.ZoomHalfWidth < 60);
            QVERIFY2(IsKnownMessage(f.Messages()->StatusLine()->text()), qPrintable(where + ": " + f.Messages()->StatusLine()->text()));
            limitMessages += f.Messages()->StatusLine()->text().contains(QStringLiteral("Please reinput"));
            // Errors come from entries: the one just typed, or a field that kept text which did
            // not convert and was left again.
            static const QRegularExpression quoted(QStringLiteral("^'(.*)' is not a valid"));
            bool typedFailed = false;
            for (qsizetype e = errorsBefore; e < w.errors.texts.size(); ++e) {
                const QString& error = w.errors.texts[e];
                QVERIFY2(IsKnownError(error), qPrintable(where + ": " + error));
                const QString text = quoted.match(error).captured(1);
                const bool fromTyping = (typedInto && text == typed) || pressureSet;
                typedFailed = typedFailed || fromTyping;
                QVERIFY2(fromTyping || dirty.values().contains(text), qPrintable(where + ": " + error));
            }
            errorsSeen += w.errors.texts.size() > errorsBefore;
            if (pressureSet) {
                // A refused pressure changes nothing; an accepted one is the new pressure.
                if (w.errors.texts.size() > errorsBefore) {
                    QVERIFY2(s == before, qPrintable(where));
                } else {
                    QCOMPARE(s.Patm, dewvane::ParseSingle(typed.toStdString()));
                }
            } else if (typedFailed) {
                // Nothing was stored; the text waits in the field until the next refresh,
                // which an arrow's step makes at once.
                if (!leftByArrow) QVERIFY2(s == before, qPrintable(where));
                dirty.insert(typedInto, typed);
            }
            for (QLineEdit* edit : fields) {
                const auto field = static_cast<PanelField>(std::find(fields.begin(), fields.end(), edit) - fields.begin());
                const QString shown = QString::fromStdString(PanelText(s, field));
                if (dirty.contains(edit) && edit->text() == dirty.value(edit) && edit->text() != shown) continue;
                dirty.remove(edit);
                QVERIFY2(edit->text() == shown,
                         qPrintable(QStringLiteral("%1: %2 shows '%3', state gives '%4'").arg(where, edit->objectName(), edit->text(), shown)));
            }
        }
        qInfo("%d entries, %d picks, %d steps, %d pressures; %d error displays, %d limit messages",
              entries, picks, steps, pressures, errorsSeen, limitMessages);
        QVERIFY(errorsSeen > 0);
        QVERIFY(limitMessages > 0);
    }
};

QTEST_MAIN(RandomWalkTest)
#include "tst_randomwalk.moc"
