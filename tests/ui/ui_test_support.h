// Shared set-up of the window tests: the pinned locale and look, a recorder in place of the
// error box, a check for windows left behind, a driver for modal dialogs, a watch for dialogs
// that no test expects, the start-up windows as the program builds them, the base class every
// window test program derives from, and the one time every wait allows.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include "about.h"
#include "app_style.h"
#include "chart_view.h"
#include "crosshair_box.h"
#include "family_box.h"
#include "main_window.h"
#include "message_lines.h"
#include "pressure_dialog.h"
#include "property_panel.h"
#include "status_bar.h"

namespace dewvane::test {

// How long a test waits for something that must happen (a window becoming active, a dialog
// opening) before it counts as hung: every wait of the window tests. Long, because a loaded machine may take seconds; a test
// that passes never waits that long.
inline constexpr int kPatienceMs = 60000;


// Once per test program: "." as the decimal separator everywhere, the program's look, and
// settings (units, recent files) in a folder of the program's own, empty at the start: apart
// from the user's settings and from test programs running at the same time.
inline void PinLocaleAndLook()
{
    QLocale::setDefault(QLocale::c());
    QApplication::setStyle(NewAppStyle());
    static const QTemporaryDir settings(QDir::tempPath() + QStringLiteral("/dewvane-qttest-XXXXXX"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
}

// Collects what the error display would show, in order.
struct ErrorLog {
    QStringList texts;
    ErrorDisplay Display()
    {
        return [this](const QString& text) { texts << text; };
    }
};

// Seven significant digits, the precision of the expected figures.
inline QString Sig7(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6e", v);
    return QString::fromLatin1(buf);
}

// The top-level windows that exist before a test; after it, none may be added or left visible.
class WindowLeakCheck {
public:
    void Start()
    {
        const QWidgetList all = QApplication::topLevelWidgets();
        before_ = QSet<QWidget*>(all.begin(), all.end());
    }
    // Names of the windows that the test left behind.
    QStringList Leaked() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList leaked;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!before_.contains(w) || w->isVisible()) {
                leaked << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                       QString::fromLatin1(w->metaObject()->className()));
            }
        }
        return leaked;
    }

private:
    QSet<QWidget*> before_;
};

// Fails the test when a check found windows left behind.
#define DEWVANE_VERIFY_NO_LEAKED_WINDOWS(check)                                                    \
    do {                                                                                           \
        const QStringList leaked_ = (check).Leaked();                                              \
        QVERIFY2(leaked_.isEmpty(), qPrintable(QStringLiteral("windows left behind: ") +            \
                                               leaked_.join(QStringLiteral(", "))));               \
    } while (false)

// Acts on a modal dialog from inside its event loop. Arm it before the call that opens the
// dialog; `inside` runs once the dialog is the active modal widget, is the active window and
// holds the keyboard focus: the window system activates a new window some time after it is
// shown, and keys sent before then find no focused control. A dialog still open after the
// guard time is closed, and GuardFired() then reports it, so that a test fails instead of
// hanging.
class ModalDriver {
public:
    explicit ModalDriver(int guardMs = kPatienceMs) : guardMs_(guardMs) {}
    ~ModalDriver()
    {
        poll_.stop();
        guard_.stop();
        if (armed_) --ArmedCount();
    }

    // Whether some driver waits for a dialog: then a modal dialog is the test's own.
    static bool AnyArmed() { return ArmedCount() > 0; }

    void Arm(std::function<void(QWidget* modal)> inside)
    {
        if (!armed_) ++ArmedCount();
        armed_ = true;
        inside_ = std::move(inside);
        ran_ = false;
        guardFired_ = false;
        poll_.setInterval(5);
        QObject::disconnect(&poll_, nullptr, nullptr, nullptr);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || ran_) return;
            if (QApplication::activeWindow() != modal) {
                modal->activateWindow(); // asked again: a busy window system may drop a request
                return;
            }
            const QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != modal) return;
            ran_ = true;
            poll_.stop();
            inside_(modal);
        });
        poll_.start();
        guard_.setSingleShot(true);
        QObject::disconnect(&guard_, nullptr, nullptr, nullptr);
        QObject::connect(&guard_, &QTimer::timeout, [this] {
            poll_.stop();
            while (QWidget* modal = QApplication::activeModalWidget()) {
                guardFired_ = true;
                if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                    dialog->reject();
                } else {
                    modal->close();
                }
                QCoreApplication::processEvents();
                if (QApplication::activeModalWidget() == modal) break;
            }
        });
        guard_.start(guardMs_);
    }

    bool Ran() const { return ran_; }
    bool GuardFired() const { return guardFired_; }

private:
    static int& ArmedCount()
    {
        static int count = 0;
        return count;
    }

    int guardMs_;
    bool armed_ = false;
    QTimer poll_;
    QTimer guard_;
    std::function<void(QWidget*)> inside_;
    bool ran_ = false;
    bool guardFired_ = false;
};

// Closes every modal dialog that opens while no ModalDriver waits for one, and keeps what it
// showed: an error that reached a real message box instead of the injected display, a question
// that nothing answers. Without it such a dialog would hold the test until the run's timeout.
class UnexpectedDialogWatch {
public:
    void Start()
    {
        seen_.clear();
        QObject::disconnect(&poll_, nullptr, nullptr, nullptr);
        QObject::connect(&poll_, &QTimer::timeout, [this] { CloseUnexpected(); });
        poll_.start(10);
    }
    // Stops watching; what the dialogs that were closed showed.
    QStringList Stop()
    {
        poll_.stop();
        return seen_;
    }

private:
    void CloseUnexpected()
    {
        if (ModalDriver::AnyArmed()) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        const auto* box = qobject_cast<QMessageBox*>(modal);
        seen_ << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()),
                                                 box ? box->text() : modal->windowTitle());
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }

    QTimer poll_;
    QStringList seen_;
};

// The three windows as the program creates them: the main window, then the About box, then
// the pressure dialog. Errors go to the log instead of a message box.
struct Windows {
    ErrorLog errors;
    std::unique_ptr<MainWindow> form;
    std::unique_ptr<AboutBox> about;
    std::unique_ptr<PressureDialog> pressureDialog;

    Windows()
    {
        form = std::make_unique<MainWindow>();
        about = std::make_unique<AboutBox>();
        pressureDialog = std::make_unique<PressureDialog>();
        form->SetDialogs(about.get(), pressureDialog.get());
        form->SetErrorDisplay(errors.Display());
    }
    ~Windows()
    {
        pressureDialog.reset();
        about.reset();
        form.reset();
    }

    // Shows the main window and waits until it has the focus, as a user would find it.
    bool ShowActive()
    {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get(), kPatienceMs);
    }
};

// How the windows stand when a test begins.
enum class StartWith {
    NoWindows,     // the test builds what it needs
    HiddenWindows, // the windows as built, not shown
    ActiveWindow,  // the main window shown and holding the focus
};

struct WindowTestOptions {
    StartWith start = StartWith::ActiveWindow;
    bool noErrors = false; // an error shown during any test fails it
};

// The base of every window test program. Before each test: a new set of windows as the program
// creates them, errors going to their log. After it: the windows are gone, none is left behind,
// and no dialog opened that the test did not drive. A program that needs more defines its own
// initTestCase, init or cleanup and calls these from it.
class WindowTest : public QObject {
    Q_OBJECT
public:
    explicit WindowTest(WindowTestOptions options = {}) : options_(options) {}

protected:
    std::unique_ptr<Windows> w_;

    MainWindow& Form() { return *w_->form; }

protected slots:
    void initTestCase() { PinLocaleAndLook(); }

    void init()
    {
        leaks_.Start();
        dialogs_.Start();
        w_.reset();
        if (options_.start == StartWith::NoWindows) return;
        w_ = std::make_unique<Windows>();
        if (options_.start == StartWith::ActiveWindow) QVERIFY(w_->ShowActive());
    }

    void cleanup()
    {
        const QStringList errors = w_ && options_.noErrors ? w_->errors.texts : QStringList();
        w_.reset();
        const QStringList dialogs = dialogs_.Stop();
        QVERIFY2(errors.isEmpty(), qPrintable(QStringLiteral("errors shown: ") + errors.join(QStringLiteral(" | "))));
        QVERIFY2(dialogs.isEmpty(), qPrintable(QStringLiteral("dialogs that no test drove: ") +
                                               dialogs.join(QStringLiteral(", "))));
        DEWVANE_VERIFY_NO_LEAKED_WINDOWS(leaks_);
    }

private:
    WindowTestOptions options_;
    WindowLeakCheck leaks_;
    UnexpectedDialogWatch dialogs_;
};

} // namespace dewvane::test

// Every wait of the window tests allows kPatienceMs. Qt's own forms wait 5 s, which a busy
// machine can exceed: they are taken away, so that a wait written with them does not compile.
#define DEWVANE_TRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, dewvane::test::kPatienceMs)
#define DEWVANE_TRY_VERIFY2(expr, message) \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, message, dewvane::test::kPatienceMs)
#define DEWVANE_TRY_COMPARE(expr, expected) \
    QTRY_COMPARE_WITH_TIMEOUT(expr, expected, dewvane::test::kPatienceMs)
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#pragma GCC poison QTRY_VERIFY QTRY_VERIFY2 QTRY_COMPARE
