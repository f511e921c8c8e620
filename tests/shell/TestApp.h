#pragma once
// One QApplication for the widget tests of this folder.
#include <QApplication>

namespace orlavo::test {
inline QApplication& qtApp()
{
    static int argc = 1;
    static char name[] = "test_shell";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    return *static_cast<QApplication*>(QCoreApplication::instance());
}
} // namespace orlavo::test
