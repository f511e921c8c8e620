#pragma once
// While a screen loads its lists it lets pending window messages run; for
// that time the screen is disabled and its handlers refuse to start again.
#include <QWidget>

namespace orlavo::clientes {

class TelaOcupada {
public:
    TelaOcupada(QWidget* tela, bool& ocupada) : tela_(tela), ocupada_(ocupada), anterior_(ocupada)
    {
        ocupada_ = true;
        if (!anterior_) tela_->setEnabled(false);
    }
    ~TelaOcupada()
    {
        ocupada_ = anterior_;
        if (!anterior_) tela_->setEnabled(true);
    }
    TelaOcupada(const TelaOcupada&) = delete;
    TelaOcupada& operator=(const TelaOcupada&) = delete;

private:
    QWidget* tela_;
    bool& ocupada_;
    bool anterior_;
};

} // namespace orlavo::clientes
