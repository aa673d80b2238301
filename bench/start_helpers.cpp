// The two programs --state's start is measured against: with QTCORE_START, one that loads Qt
// Core and constructs its application object; without, a plain C++ program.
#ifdef QTCORE_START
#include <QCoreApplication>
#endif

int main(int argc, char* argv[])
{
#ifdef QTCORE_START
    QCoreApplication app(argc, argv);
    return QCoreApplication::applicationName().isEmpty() ? 1 : 0;
#else
    return argc > 0 && argv[0] != nullptr ? 0 : 1;
#endif
}
