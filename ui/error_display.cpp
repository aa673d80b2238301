/*
 * Turns a failed user action into one error text and shows it. Guarded catches the exception,
 * ErrorBoxText ends the sentence, and the caller's display shows it, or, when there is none,
 * ShowErrorBox shows a message box titled from the executable's name.
 */
#include "error_display.h"

#include <exception>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "errors.h"
#include "visible_text.h"

namespace dewvane {

QString ApplicationTitleFromPath(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // Cutting at the first dot rather than the last turns "dewvane.bin.exe" into "dewvane", and a
    // name starting with a dot into an empty one.
    if (dot >= 0) name.truncate(dot);
    if (name.isEmpty()) return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
}

QString ErrorBoxText(const QString& message)
{
    // Compares the last UTF-16 unit with '.': letters and digits sort above it, so "Bad value"
    // gets a full stop, while ')', '!' and a closing '.' itself do not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void ShowErrorBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

bool Guarded(const ErrorDisplay& display, const std::function<void()>& action)
{
    QString message;
    try {
        action();
        return true;
    } catch (const ConvertError& e) {
        // The user's text whole, every character visible, however it was typed or pasted.
        const QString shown = VisibleUserText(QString::fromStdString(e.text()));
        message = QString::fromStdString(ConvertError::MessageFor(shown.toStdString()));
    } catch (const DewvaneError& e) {
        message = QString::fromStdString(e.what());
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    }
    // Shown outside the catch block: the display may run a nested event loop.
    const QString text = ErrorBoxText(message);
    if (display) {
        display(text);
    } else {
        ShowErrorBox(text);
    }
    return false;
}

} // namespace dewvane
