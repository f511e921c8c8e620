#pragma once
// The program's application object. An error that escapes an event handler
// (a button's click, a key, a timer, a close) is shown to the user with the
// messages service and the program goes on: one screen's refused action never
// ends the work typed on the others. The error is only told; what the
// handler left half done (a dataset in insert state) is its screen's to mend.
#include <QApplication>

namespace orlavo::shell {

class AplicacaoOrlavo : public QApplication {
    Q_OBJECT
public:
    AplicacaoOrlavo(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;
};

// The text an error escaping an event handler is shown with: a database
// error's message ("Erro no banco de dados: " before the engine's own
// words), the program's own message, else what() as UTF-8.
QString TextoDoErro(const std::exception& e);

} // namespace orlavo::shell
