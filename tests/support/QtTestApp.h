#pragma once
// The one QApplication of a widget test binary. It is created before the
// first test and destroyed after the last one, before the process's exit
// handlers run (Qt objects torn down by static destructors crash). The
// binary sees no printer (tests/support/ImpressorasTeste.h arranges one).
#include <QApplication>

namespace orlavo::test {
QApplication& qtApp();
}
