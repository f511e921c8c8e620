#include "QtTestApp.h"

#include "platform/ui/Impressoras.h"
#include "shell/AplicacaoOrlavo.h"

#include <gtest/gtest.h>

namespace orlavo::test {
namespace {

int gArgc = 1;
char gName[] = "orlavo-test";
char* gArgv[] = {gName, nullptr};

class QtEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (QCoreApplication::instance()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            delete QCoreApplication::instance();
        }
    }
};

// Registered when this file is linked, that is when a test calls qtApp().
const bool gRegistered = (::testing::AddGlobalTestEnvironment(new QtEnvironment), true);

} // namespace

QApplication& qtApp()
{
    (void)gRegistered;
    // Screens are tested headless unless a platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance()) {
        // The program's own application: an error escaping an event handler
        // is shown and the test goes on, as in the program.
        new shell::AplicacaoOrlavo(gArgc, gArgv);
        // No test sees the machine's print queues: one that needs a printer
        // arranges it (ImpressorasTeste.h).
        ui::DefinirFonteImpressoras([] { return ui::ListaImpressoras{}; });
    }
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace orlavo::test
