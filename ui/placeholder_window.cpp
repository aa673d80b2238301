/*
 * Builds a parentless window whose one label gives the start-up state's temperatures, relative
 * humidity and humidity ratio in text.
 */
#include "placeholder_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "air_state.h"
#include "number_text.h"

namespace dewvane {

QWidget* CreatePlaceholderWindow()
{
    const AirState s = StartupState();
    auto* w = new QWidget;
    w->setWindowTitle("Digital Psychrometric Chart");
    auto* layout = new QVBoxLayout(w);
    // The values go in as long double, one for each conversion in the format and in the same
    // order.
    const std::string text = FormatPrintf(
        "Tdb %2.2f C, RH %3.2f %%, Twb %2.2f C, Tdp %2.2f C, AH %1.4f kg/kg DA",
        {(long double)s.Tdb, (long double)s.RH, (long double)s.Twb, (long double)s.Tdp,
         (long double)s.AH});
    layout->addWidget(new QLabel(QString::fromStdString(text)));
    return w;
}

} // namespace dewvane
