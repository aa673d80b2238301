#include <QApplication>

#include "placeholder_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget* w = dewvane::CreatePlaceholderWindow();
    w->show();
    const int rc = app.exec();
    delete w;
    return rc;
}
